// How the called bolt falls, with the view jumping to it for a creature's casting, and strikes everything near it.
#include <algorithm>
#include <memory>

#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/scene_pieces.h"
#include "world/projectiles/scenes/strike_scenes.h"

namespace {

constexpr uint16_t INSTANT = 1;
constexpr int16_t JUMP_SPEED = 1024;
constexpr int16_t FOLLOWS_VIEW = 1;  // kept in the sparkle colour, which the bolt has no other use for
constexpr int32_t DICE_SIDES = 8;
constexpr int32_t DAMAGE_KIND = 0x40000;
constexpr uint32_t WHITE = 0xFFFFFF;

}  // namespace

COVKSpellCallLightning::COVKSpellCallLightning(const CResRef& animation, int16_t casterLevel)
    : CProjectileOVKGameAnimatingObject(animation, false, RENDER_FADING_CELL, 0, 128, LOOP_COUNTED),
      m_casterLevel(casterLevel) {
    m_fireSound = CResRef("CALLL03");
    m_arrivalSound = CResRef("CHAIN04");
    m_startDelay = 1;
    m_visible = false;
    m_sparkleColor = 0;
}

COVKSpellCallLightning::~COVKSpellCallLightning() = default;

bool COVKSpellCallLightning::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t,
                                  int16_t) {
    if (!Game().m_scene.cutScene && FindObject<CGameSprite>(casterId)) m_sparkleColor = FOLLOWS_VIEW;
    if (!AddToArea(area, target, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1)) return false;
    m_casterId = casterId;
    m_targetId = targetId;
    return true;
}

void COVKSpellCallLightning::AIUpdate() {
    if (!m_pArea) return;
    if (m_startDelay > 0) {
        if (--m_startDelay != 0) return;
        m_visible = true;
        // The view that is shown jumps only to a place of its own area: a point of another would send it astray.
        if (m_sparkleColor == FOLLOWS_VIEW && m_pArea == Game().GetVisibleArea()) {
            CScreenWorld& world = WorldScreen();
            world.StartScroll({-1, -1}, 0);
            const CSize view = m_pArea->GetView().m_rectView.Size();
            world.StartScroll({m_pos.x - view.cx / 2, m_pos.y - view.cy / 2}, JUMP_SPEED);
        }
        PlaySound(m_fireSound, false, true, SOUND_CHANNEL, true, SOUND_RANGE);
        return;
    }
    const int before = m_animation->GetCurrentFrame();
    m_animation->FrameAdvance();
    // The end is tested apart from the strike: a bolt whose last frame is the strike's would loop, striking each time.
    if (ScenePieces::Reached(before, m_animation->GetCurrentFrame(), STRIKE_FRAME)) Strike();
    if (SequenceEnded()) RemoveSelf();
}

void COVKSpellCallLightning::Strike() {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_DAMAGE);
    record.power = 3;
    record.diceCount = m_casterLevel + 2;
    record.diceSize = DICE_SIDES;
    record.param2 = DAMAGE_KIND;
    record.saveType = 1;
    record.timing = CGameEffect::EFFECTTYPE_PERMANENT | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
    const ObjectQuery query{.type = m_struckType, .range = STRIKE_RANGE, .terrain = m_terrainTable, .checkSight = true};
    for (const int32_t id : m_pArea->GetAllInRange(m_pos, query)) {
        std::unique_ptr<CGameEffect> damage =
            CGameEffect::DecodeEffect(&record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT);
        if (!damage) continue;
        CProjectile* bolt = DecodeProjectile(INSTANT, nullptr, 1, nullptr);
        bolt->AddEffect(std::move(damage));
        bolt->m_sendsHitTrigger = m_sendsHitTrigger;
        bolt->Fire(m_pArea, m_casterId, id, m_pos, 0, 0);
    }
    const int32_t frames = static_cast<uint8_t>(m_animation->GetSequenceLength(m_animation->m_nCurrentSequence));
    // A count of frames whose low byte is below the strike's (a bolt of 256 frames or more) would wrap to a shake of
    // some 65,000 ticks: it shakes for none.
    const auto shake = static_cast<uint16_t>(std::max(frames - STRIKE_FRAME, 0));
    PostMessage(std::make_unique<CMessageScreenShake>(shake, 1, 1, true, m_nId, m_nId));
    if (CGameArea* visible = Game().GetVisibleArea()) visible->SetScreenFlash(1, 0, WHITE);
}

// ---- Making

namespace BuiltInProjectiles {

CProjectile* CallLightning(const BuiltInRequest& request) {
    const auto level = static_cast<int16_t>(std::clamp(request.casterLevel, int32_t{INT16_MIN}, int32_t{INT16_MAX}));
    return new COVKSpellCallLightning(CResRef(request.row->names[0]), level);
}

}  // namespace BuiltInProjectiles
