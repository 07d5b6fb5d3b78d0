// How the spiritual hammer takes the freeze, looks on its target, marks it on its striking frame and strikes once for
// each of its attacks, and how it ends.
#include <algorithm>

#include "campaign/ostravelle.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/scene_pieces.h"
#include "world/projectiles/scenes/strike_scenes.h"

namespace {

constexpr int FRACTION_BITS = 10;
constexpr uint16_t INSTANT = 1;
constexpr uint8_t SCENE_MASK = 2;
constexpr int16_t CENTRING_SPEED = 20;
constexpr int32_t DAMAGE_BONUS = 2;
constexpr int32_t MOST_BONUS = 3;
constexpr int32_t GLOW_COLOR = 0xC8C8C8;
constexpr int32_t GLOW_KIND = 10;
constexpr uint32_t STRIKE_SPECIAL = 0x100;
constexpr int8_t OWN_THAC0 = -127;
constexpr uint32_t AUTO_PAUSE_SPELL_DONE = 512;

CPoint Precise(CPoint point) { return {point.x << FRACTION_BITS, (point.y << FRACTION_BITS) * 4 / 3}; }

// Straight onto the creature, and gone; without it, never applied.
void ApplyOnce(Item_effect_st record, CGameSprite* target) {
    std::unique_ptr<CGameEffect> effect = CGameEffect::DecodeEffect(&record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT);
    if (effect && target) effect->ApplyEffect(target);
}

}  // namespace

COVKSpellSpiritualHammer::COVKSpellSpiritualHammer(int16_t casterLevel, const CResRef& animation)
    : CProjectileOVKGameAnimatingObject(animation, false, RENDER_FADING_CELL, 0, 0, LOOP_COUNTED),
      m_bonus(static_cast<uint8_t>(std::min(casterLevel / 6 + 1, MOST_BONUS))) {
    m_nLoopLimit = static_cast<uint32_t>(std::max((casterLevel + 2) / 3, 0));
}

COVKSpellSpiritualHammer::~COVKSpellSpiritualHammer() = default;

bool COVKSpellSpiritualHammer::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t,
                                    int16_t) {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_DAMAGE);
    record.targetType = CGameEffect::TARGET_BY_PROJECTILE;
    record.power = 2;
    record.param1 = m_bonus + DAMAGE_BONUS;
    record.diceCount = 2;
    record.diceSize = 4;
    record.saveType = 1;
    record.special = STRIKE_SPECIAL;
    record.timing = CGameEffect::EFFECTTYPE_DELAYPERMANENT | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
    m_strikeEffect = CGameEffect::DecodeEffect(&record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT);
    if (m_strikeEffect) {
        m_strikeEffect->m_sourceId = casterId;
        m_strikeEffect->m_sourceTargetId = targetId;
    }

    if (!AddToArea(area, target, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1)) return false;
    m_casterId = casterId;
    m_targetId = targetId;
    m_scene.Attach(m_pArea, m_nId);
    if (g_OVK && !g_OVK->m_bGameFrozen) g_OVK->SetGameFreeze(m_pArea, 1, false, m_nId);
    return true;
}

void COVKSpellSpiritualHammer::RemoveSelf() {
    if (!m_pArea) return;
    m_sceneStarted = false;
    m_scene.ReleaseFreeze();
    CProjectileOVKGameAnimatingObject::RemoveSelf();
}

void COVKSpellSpiritualHammer::AIUpdate() {
    if (!m_pArea) return;
    if (m_scene.IsAbortRequested()) {
        m_scene.Abort();
        return RemoveSelf();
    }
    if (!m_sceneStarted) {
        if (!m_scene.TakeFreeze(*this)) return;
        m_nAISpeed = SCENE_MASK;
        m_sceneStarted = true;
        const CSize view = m_pArea->GetView().m_rectView.Size();
        m_scene.StartScroll({m_pos.x - (view.cx >> 1), m_pos.y - (view.cy >> 1)}, CENTRING_SPEED);
    }

    CGameObject* followed = FindObject(m_targetId);
    auto* target = ObjectAs<CGameSprite>(followed);
    if (followed) {
        m_pos = followed->GetPos();
        m_nHeight = followed->m_nHeight;
        m_precisePos = Precise(m_pos);
    }

    const int before = m_animation->GetCurrentFrame();
    m_animation->FrameAdvance();
    // The end is tested apart from the strike: a hammer whose last frame is the strike's would loop, strike again
    // each time, and hold the freeze for good.
    if (ScenePieces::Reached(before, m_animation->GetCurrentFrame(), STRIKE_FRAME)) {
        Item_effect_st glow;
        CGameEffect::ClearItemEffect(&glow, OPCODE_FLASH_SCREEN);
        glow.targetType = CGameEffect::TARGET_BY_PROJECTILE;
        glow.param1 = GLOW_COLOR;
        glow.special = GLOW_KIND;
        ApplyOnce(glow, target);
        Item_effect_st shake;
        CGameEffect::ClearItemEffect(&shake, OPCODE_SCREEN_SHAKE);
        shake.param1 = static_cast<int32_t>(m_nLoopLimit * 2);
        shake.timing = CGameEffect::EFFECTTYPE_TIME;
        shake.duration = static_cast<int32_t>(m_nLoopLimit * 2 + GameTime());
        ApplyOnce(shake, target);
        PlaySound(CResRef("SPIRI05"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
        Strike();
    }
    if (!SequenceEnded()) return;

    m_scene.RestoreTint();
    m_sceneStarted = false;
    m_scene.ReleaseFreeze();
    if (auto* caster = dynamic_cast<CGameAIBase*>(FindObject(m_casterId))) caster->AutoPause(AUTO_PAUSE_SPELL_DONE);
    RemoveSelf();
}

// One roll for each strike, which uses them up; a last one that misses, or none at all, fizzles.
void COVKSpellSpiritualHammer::Strike() {
    bool lastHit = false;
    for (; m_nLoopLimit > 0; --m_nLoopLimit) {
        int32_t critical = 0;
        lastHit =
            g_OVK && g_OVK->ProjectileRollToHit(this, m_casterId, m_targetId, critical, m_bonus, OWN_THAC0, false);
        if (!lastHit || !m_strikeEffect) continue;
        CProjectile* blow = DecodeProjectile(INSTANT, nullptr, 1, nullptr);
        blow->AddEffect(m_strikeEffect->Copy());
        blow->m_sendsHitTrigger = m_sendsHitTrigger;
        blow->Fire(m_pArea, m_casterId, m_targetId, m_pos, 0, 0);
    }
    if (lastHit) return;
    auto* fizzle =
        new CProjectileOVKGameAnimatingObject(CResRef("SE10FIZZ"), false, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE);
    fizzle->AddToArea(m_pArea, m_pos, m_nHeight, LIST_FLIGHT, CResRef("MAGIC01"), SOUND_CHANNEL, false, 1);
}

// ---- Making

namespace BuiltInProjectiles {

CProjectile* SpiritualHammer(const BuiltInRequest& request) {
    const auto level = static_cast<int16_t>(std::clamp(request.casterLevel, int32_t{INT16_MIN}, int32_t{INT16_MAX}));
    return new COVKSpellSpiritualHammer(level, CResRef(request.row->names[0]));
}

}  // namespace BuiltInProjectiles
