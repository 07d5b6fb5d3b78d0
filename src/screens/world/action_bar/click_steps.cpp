// The pending picks of the action bar's clicks, the orders they send, and the slots they look up.
#include <algorithm>
#include <memory>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/messages/action_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message_handler.h"
#include "screens/world/action_bar/click_steps.h"
#include "screens/world/action_bar/selection.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "sound/sound.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"
#include "world/script/action_ids.h"
#include "world/script/group.h"

using B = CZorButtonArray;
using action_bar::EngineString;

namespace {

constexpr int GUI_SOUND_CHANNEL = 6;
// The classes whose spell chooser may show two groups.
constexpr uint8_t CLASS_CLERIC_MAGE = 14;
constexpr uint8_t CLASS_FIGHTER_MAGE_CLERIC = 17;

}  // namespace

namespace action_bar {

bool InRange(int32_t type, int32_t first, int32_t last) { return type >= first && type <= last; }

bool IsListEntry(int32_t type) { return InRange(type, B::BUTTON_LIST_ENTRY, 44) || type == B::BUTTON_LIST_ENTRY_LAST; }

// Where the entry of a list button lies from the first entry shown: 34 to 44 in order, and 56 the twelfth.
int EntryOffset(int32_t type) { return type == B::BUTTON_LIST_ENTRY_LAST ? 11 : type - B::BUTTON_LIST_ENTRY; }

void SetPointer(PointerMode mode) { Game().SetState(mode); }

bool PointerIsNormal() { return Game().m_pointer.mode == PointerMode::Normal; }

bool PickPending(uint8_t cursor) {
    const PointerState& pointer = Game().m_pointer;
    return pointer.mode == PointerMode::PickObject && pointer.iconIndex == cursor;
}

void StartPick(uint8_t cursor) {
    SetPointer(PointerMode::PickObject);
    Game().SetIconIndex(cursor);
}

// Starts the pick, or takes it back when it waits already; answers the type that is selected then.
int32_t TogglePick(uint8_t cursor, int32_t type) {
    if (PickPending(cursor)) {
        SetPointer(PointerMode::Normal);
        return B::BUTTON_NONE;
    }
    StartPick(cursor);
    return type;
}

int32_t ToggleGuard() {
    const bool guarding = Game().m_pointer.mode == PointerMode::PickGuard;
    if (g_pTavoshMivrel->IsTouchUI()) {
        if (CGameArea* area = Game().GetVisibleArea()) area->SetSelectionEnabled(!guarding);
    }
    SetPointer(guarding ? PointerMode::Normal : PointerMode::PickGuard);
    return guarding ? B::BUTTON_NONE : B::BUTTON_GUARD;
}

void SendAction(const CGameSprite& leader, int16_t id, int32_t first) {
    const CAIAction action(id, CPoint{-1, -1}, first, 0);
    Messages().AddMessage(std::make_unique<CMessageAddAction>(action, leader.GetId(), leader.GetId()));
}

void PlayGuiSound(const char* name) {
    CSound sound;
    sound.SetResRef(name);
    sound.SetFireForget(true);
    sound.SetChannel(GUI_SOUND_CHANNEL);
    sound.Play();
}

// Multi-class casters whose two classes both cast see their spells in two groups.
bool ShowsTwoGroups(const CGameSprite& leader) {
    const CAIObjectType& type = leader.GetAIType();
    if (type.GetClass() != CLASS_CLERIC_MAGE && type.GetClass() != CLASS_FIGHTER_MAGE_CLERIC) return false;
    uint8_t active = 0;
    uint8_t inactive = 0;
    type.GetActiveInactiveClasses(active, inactive);
    const CDerivedStats& stats = leader.GetActiveStats();
    return active == inactive || stats.GetLevel(type.GetClass(), inactive) < stats.GetLevel(type.GetClass(), active);
}

int32_t WeaponOffset(int32_t slot) { return Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_WEAPON, slot); }

// The slot of the quick item at that place. Counted from the backpack's first slot instead, a right click on a quick
// item would offer the uses of whatever lies in the pack.
int32_t QuickItemOffset(int32_t slot) {
    return Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_QUICK_ITEM, 0) + slot;
}

void SetFormation(int16_t formation) { Game().m_party.formation = formation; }

}  // namespace action_bar
