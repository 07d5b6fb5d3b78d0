// The world's render tick: the fling that goes on after the finger has left, the game's own frame, the visible area,
// and the records that the menus show of the open container.
#include <SDL.h>
#include <lua.hpp>

#include <cmath>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "screens/world/world_screen.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/creature/equipment.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/slot_layout.h"
#include "world/rules/timer_world.h"

namespace {

constexpr float FLING_DECAY = 0.75f;
constexpr float FLING_STOP = 0.0001f;

float Decayed(float speed) {
    const float next = speed * FLING_DECAY;
    return std::fabs(next) < FLING_STOP ? 0 : next;
}

}  // namespace

// The menus' table of what can be looted, made when the scripts have not made it yet.
void PushLootTable() {
    LuaPushGlobal(g_lua, "loot");
    if (lua_istable(g_lua, -1)) return;
    lua_pop(g_lua, 1);
    lua_newtable(g_lua);
    lua_pushvalue(g_lua, -1);
    LuaPopIntoGlobal(g_lua, "loot");
}

void CScreenWorld::TimerSynchronousUpdate() {
    ReplayFling();
    CZorGame& game = Game();
    game.SynchronousUpdate();
    // A freshly loaded area always runs until it has settled.
    CGameArea* area = game.GetVisibleArea();
    if (area && area->m_input.m_nInputSettle != 0 && !m_pause.m_bPaused) game.m_worldTime.StartTime();
    if (m_camera.m_bBlankWorld) return;
    if ((area = game.GetVisibleArea())) {
        CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
        if (mode) mode->EnableScissoring();
        area->RenderZoomed();
        game.RenderCreatureTooltips();
        if (mode) mode->DisableScissoring();
    }
    UpdateLua();
}

// The kept fling is offered again each frame, with the share of its speed that falls to one frame.
void CScreenWorld::ReplayFling() {
    const float speedX = m_input.m_fFlingSpeedX;
    const float speedY = m_input.m_fFlingSpeedY;
    // A NaN counts as moving.
    if (!(speedX != 0 || speedY != 0 || std::isnan(speedX) || std::isnan(speedY))) return;
    const auto frames = static_cast<float>(CMivrel::TIMER_UPDATES_PER_SECOND);
    const GestureRecord& kept = m_input.m_lastFlingEvent;
    SDL_Event event{};
    event.mgesture.type = kept.type;
    event.mgesture.touchId = kept.origin;
    event.mgesture.dTheta = speedX / frames;
    event.mgesture.dDist = speedY / frames;
    event.mgesture.x = kept.x;
    event.mgesture.y = kept.y;
    OnEvent(&event);
    // The first offer turns the fling into a pan; it stays one.
    m_input.m_lastFlingEvent.type = event.mgesture.type;
    m_input.m_lastFlingEvent.origin = event.mgesture.touchId;
    m_input.m_fFlingSpeedX = Decayed(speedX);
    m_input.m_fFlingSpeedY = Decayed(speedY);
}

void CScreenWorld::UpdateLua() {
    CZorGame& game = Game();
    const LuaStackGuard guard;
    PushLootTable();
    const int loot = lua_gettop(g_lua);

    lua_newtable(g_lua);
    if (m_panels.m_bContainerShown) {
        const auto* container = FindObject<CGameContainer>(game.m_pointer.containerId);
        if (!container) return;
        const auto& slots = container->GetSlots();
        for (size_t i = 0; i < slots.size(); ++i) {
            LuaPushNumber(g_lua, static_cast<double>(i));
            lua_newtable(g_lua);
            if (const CItem* item = slots[i].get()) {
                item->PushToLua();
            } else {
                lua_pushnil(g_lua);
            }
            lua_setfield(g_lua, -2, "item");
            lua_settable(g_lua, -3);
        }
    }
    LuaSetFieldRaw(g_lua, loot, "containerItems");

    lua_newtable(g_lua);
    if (m_panels.m_bContainerShown) {
        const auto* looter = FindObject<CGameSprite>(game.m_pointer.containerUserId);
        if (!looter) return;
        const CRuleTables& rules = Rules();
        for (int i = 0; i < rules.GetInventorySlotTotalCountFromType(SLOT_INVENTORY); ++i) {
            const int32_t slot = rules.GetInventorySlotEquipmentOffsetFromType(SLOT_INVENTORY, i);
            LuaPushNumber(g_lua, i);
            lua_newtable(g_lua);
            if (const CItem* item = looter->m_equipment.GetItem(slot)) {
                item->PushToLua();
            } else {
                lua_pushnil(g_lua);
            }
            lua_setfield(g_lua, -2, "item");
            lua_settable(g_lua, -3);
        }
    }
    LuaSetFieldRaw(g_lua, loot, "groupItems");
    lua_pushvalue(g_lua, loot);
    LuaPopIntoGlobal(g_lua, "loot");
    LuaCall("checkAreaTitlePop");
}

CString CScreenWorld::GetCurrentTimeString() const {
    constexpr uint32_t STRREF_TIME_FORMAT = 0xF00000 + 1219;
    return CTimerWorld::GetCurrentTimeString(GameTime(), STRREF_TIME_FORMAT);
}
