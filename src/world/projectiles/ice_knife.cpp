#include "world/projectiles/ice_knife.h"

#include <algorithm>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/damage.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/scene_pieces.h"
#include "world/rules/spell.h"

namespace {

constexpr int16_t SPEED = 30;
constexpr int16_t DIRECTIONS = 16;
constexpr int16_t SPARKLE_COLOR = 2;
constexpr int32_t TRANSLUCENT = 128;
constexpr uint32_t TRAIL_TICKS = 7;
constexpr int32_t SHAKE = 10;  // pixels, of the tumble
constexpr int32_t FALL_STEP = 8;
constexpr uint8_t LYING_MASK = 15;  // a knife on the ground runs one tick in sixteen
constexpr int32_t COLD_LIFT = 40;
constexpr int32_t COLD_DAMAGE = 0x4000000;
constexpr int32_t SECONDS = 15;  // ticks
constexpr uint8_t NEXT_SHOT_CURSOR = 20;
constexpr uint32_t RENDER_FADING_CELL = CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL;

int32_t Random(int32_t n) { return static_cast<int32_t>(Rand() % n); }

int16_t Heading(CPoint from, CPoint to) {
    return CGameSprite::GetDirection({from.x, from.y * 4 / 3}, {to.x, to.y * 4 / 3});
}

}  // namespace

COvSpellIceKnife::COvSpellIceKnife(int32_t transferFlag, const CResRef& animation)
    : CProjectileOVKGameAnimatingObject(animation, true, RENDER_FADING_CELL, 0, TRANSLUCENT, LOOP_COUNTED),
      m_transferFlag(static_cast<uint32_t>(transferFlag)) {
    m_areaLit = false;
    m_followsGroundHeight = true;
    m_lightSpot = false;
    m_shadow = false;
    m_fireSound = CResRef("ICEKN04");
    m_arrivalSound = CResRef("ICEKN05");
    m_callBackId = NO_OBJECT;
    m_directionCount = DIRECTIONS;
    m_mirrorLeftRight = true;
    m_sparkleColor = SPARKLE_COLOR;
    m_sparkles = true;
    m_usesCastHeight = true;
    m_bAttached = false;
    m_speed = SPEED;
    m_nAISpeed = 0;
    if (m_animation) m_animation->GetCurrentFrameSize(m_frameSize);
}

COvSpellIceKnife::~COvSpellIceKnife() = default;

int32_t COvSpellIceKnife::ExtraThrows(int16_t level) { return std::clamp(((level - 4) >> 1) + 1, 0, MOST_THROWS); }

bool COvSpellIceKnife::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    CGameObject* caster = FindObject(casterId);
    if (!caster) return Leave(), false;
    m_casterIsCreature = caster->GetObjectType() == TYPE_SPRITE;
    m_casterInParty = HasGameObject() && Game().GetCharacterPortraitNum(casterId) != -1;
    if (m_transferFlag) {
        TransferEffects(casterId, targetId, target);
    } else {
        m_visible = false;
        m_speed = 0;
    }
    // Before Fire: a knife that Fire could not place is freed by it, and must not be touched after.
    m_drift = {0, 0};
    if (!CProjectileOVKGameAnimatingObject::Fire(area, casterId, targetId, target, ScenePieces::EFFECTS_HEIGHT,
                                                 LIST_FRONT))
        return false;
    m_launchHeightOffset = 0;
    return true;
}

void COvSpellIceKnife::TransferEffects(int32_t casterId, int32_t targetId, CPoint target) {
    CGameObject* caster = FindObject(casterId);
    if (!caster) return;
    const CSpell spell{CResRef(SPELL)};
    spell.Demand();
    auto* creature = ObjectAs<CGameSprite>(caster);
    m_level = LEAST_LEVEL;
    if (creature) {
        m_level = std::max<int16_t>(creature->GetCasterLevel(&spell, true), LEAST_LEVEL);
        if (m_transferFlag) creature->m_nMultiFireCount += ExtraThrows(m_level);
    }
    // What the knife carried goes even when no ability suits the level: then it carries nothing.
    ClearEffects();
    const int ability = spell.GetAbilityForLevel(m_level);
    if (ability < 0) return;
    TakeSpellAbility(spell, ability, *caster, targetId, target);
}

void COvSpellIceKnife::AIUpdate() {
    if (!m_visible && m_transferFlag == 0) return WaitForCast();
    if (m_targetId != NO_OBJECT) {
        Trail();
        return CProjectileBAM::AIUpdate();
    }
    if (m_nHeight != 0) return Tumble();
    Lie();
}

void COvSpellIceKnife::WaitForCast() {
    if (m_casterIsCreature) {
        auto* caster = FindObject<CGameSprite>(m_casterId);
        const auto* target = FindObject<CGameSprite>(m_targetId);
        if (caster && target && !target->IsDead()) {
            const int16_t toward = Heading(m_pos, target->GetPos());
            if (toward != caster->m_pose.m_nDirection) caster->SetDirection(toward);
            if (!CasterIsReady()) return;
        } else if (!CasterIsReady()) {
            return;
        }
    }
    TransferEffects(m_casterId, m_targetId, m_targetPoint);
    m_visible = true;
    m_speed = SPEED;
}

void COvSpellIceKnife::Trail() {
    auto* trail = new CProjectileOVKGameAnimatingObject(CResRef("S025PTRZ"), false, 2, 1, TRANSLUCENT, LOOP_COUNTED);
    trail->m_directionCount = DIRECTIONS;
    trail->m_endTime = Game().m_worldTime.m_gameTime + TRAIL_TICKS;
    trail->m_mirrorLeftRight = true;
    trail->m_heading = m_heading;
    trail->AddToArea(m_pArea, m_pos, m_nHeight, LIST_BACK, CResRef(), SOUND_CHANNEL, false, 1);
}

void COvSpellIceKnife::Tumble() {
    m_precisePos.y += (Random(2 * SHAKE + 1) - SHAKE);
    m_precisePos.x += (Random(2 * SHAKE + 1) - SHAKE);
    const int32_t id = m_nId;
    CProjectileBAM::AIUpdate();
    if (FindObject(id) != this) return;
    m_nHeight += m_nHeight > 0 ? -FALL_STEP : FALL_STEP;
    if (m_nHeight > -FALL_STEP && m_nHeight < FALL_STEP) {
        m_nHeight = 0;
        m_nAISpeed = LYING_MASK;
        m_bTintedByView = true;
    }
}

void COvSpellIceKnife::Lie() {
    if (Game().m_worldTime.m_gameTime >= m_endTime) {
        PlaySound(CResRef("ICEKN06"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
        auto* melt = new CProjectileOVKGameAnimatingObject(CResRef("S025MELT"), true, RENDER_FADING_CELL, 1, 0,
                                                           PLAY_ONCE_REMOVE);
        melt->m_bTintedByView = true;
        melt->m_directionCount = m_directionCount;
        melt->m_shownDirection = m_shownDirection;
        melt->m_heading = m_heading;
        melt->m_mirrorLeftRight = m_mirrorLeftRight;
        melt->m_mirrorUpDown = m_mirrorUpDown;
        melt->AddToArea(m_pArea, m_pos, m_nHeight, LIST_FRONT, CResRef(), SOUND_CHANNEL, false, 1);
        return RemoveSelf();
    }
    if (!CheckForTargets(std::max(m_frameSize.cx, m_frameSize.cy))) return;
    PlaySound(m_arrivalSound, m_arrivalSoundLoops, true, SOUND_CHANNEL, true, SOUND_RANGE);
    RemoveSelf();
}

void COvSpellIceKnife::OnArrival() {
    if (m_targetId == NO_OBJECT) {
        m_loopKind = PLAY_ONCE_REMOVE;
        return;
    }
    const auto* target = FindObject<CGameSprite>(m_targetId);
    if (!FindObject(m_casterId) || !target || target->IsDead()) return RemoveSelf();
    if (g_OVK) g_OVK->SendHitTrigger(m_casterId, m_targetId, 0);
    int32_t roll = 0;
    const bool hit = g_OVK && g_OVK->ProjectileRollToHit(this, m_casterId, m_targetId, roll, 0, -127, 0);
    const uint32_t melts =
        static_cast<uint32_t>(std::max<int16_t>(m_level, 0)) * TICKS_PER_LEVEL + Game().m_worldTime.m_gameTime;
    if (hit) {
        PlaySound(m_arrivalSound, m_arrivalSoundLoops, true, SOUND_CHANNEL, true, SOUND_RANGE);
        DeliverEffects();
        m_endTime = melts;
        CheckForTargets(HIT_SPLASH);
    } else {
        m_followsGroundHeight = false;
        m_usesCastHeight = false;
        m_targetPoint.x += PAST_TARGET * (m_velocity.x >> 10);
        m_targetPoint.y += PAST_TARGET * (m_velocity.y >> 10);
        m_targetId = NO_OBJECT;
        m_endTime = melts;
    }
    // A party member picks the target of its next throw.
    const auto* caster = FindObject<CGameSprite>(m_casterId);
    if (m_casterInParty && caster && caster->m_nMultiFireCount != 0) {
        Game().SetState(PointerMode::PickObject, 0);
        Game().SetIconIndex(NEXT_SHOT_CURSOR);
    }
    if (hit) RemoveSelf();
}

bool COvSpellIceKnife::CheckForTargets(int32_t range) {
    const std::vector<int32_t> found = ScenePieces::FindAround(*this, range, true);
    for (const int32_t id : found) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature || creature->IsDead()) continue;
        std::unique_ptr<CProjectile> carrier(DecodeProjectile(1, creature, 1, nullptr));
        for (const auto& effect : m_effectList) carrier->m_effectList.AddTail(effect->Copy());
        carrier->SetSendsHitTrigger(m_sendsHitTrigger);

        auto* front = new CProjectileOVKGameAnimatingObject(CResRef("S025COLD"), true, RENDER_FADING_CELL, 0, 0,
                                                            PLAY_ONCE_REMOVE);
        front->AddToArea(m_pArea, m_pos, m_nHeight - COLD_LIFT, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1);
        auto* back = new CProjectileOVKGameAnimatingObject(CResRef("S025COLD"), true, RENDER_FADING_CELL, 0, 0,
                                                           PLAY_ONCE_REMOVE);
        back->m_animation->SequenceSet(1);
        back->AddToArea(m_pArea, m_pos, m_nHeight - COLD_LIFT, LIST_BACK, CResRef(), SOUND_CHANNEL, false, 1);

        Item_effect_st cold;
        CGameEffect::ClearItemEffect(&cold, OPCODE_DAMAGE);
        cold.param2 = COLD_DAMAGE;
        cold.timing = CGameEffect::EFFECTTYPE_PERMANENT | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
        cold.targetType = CGameEffect::TARGET_BY_PROJECTILE;
        cold.power = 2;
        cold.resource = CResRef("NEG");
        cold.diceCount = 1;
        cold.diceSize = 4;
        cold.saveType = 1;
        std::unique_ptr<CGameEffect> damage = CGameEffect::Create(cold, m_pos, m_casterId);
        if (auto* asDamage = dynamic_cast<CGameEffectDamage*>(damage.get())) asDamage->CheckForIncreasedSpellLevel();
        carrier->AddEffect(std::move(damage));

        // Decoded as CGameEffectThac0, one of the statistic effects: -2 for the time the knife had left.
        Item_effect_st thac0;
        CGameEffect::ClearItemEffect(&thac0, OPCODE_THAC0);
        thac0.targetType = CGameEffect::TARGET_BY_PROJECTILE;
        thac0.param1 = -2;
        thac0.timing = CGameEffect::EFFECTTYPE_TIME | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
        thac0.saveType = 1;
        const uint32_t now = Game().m_worldTime.m_gameTime;
        thac0.duration = m_endTime > now ? static_cast<int32_t>((m_endTime - now) / SECONDS) : 0;
        carrier->AddEffect(CGameEffect::DecodeEffect(&thac0, m_pos, m_casterId, creature->GetPos(), NO_OBJECT));
        carrier.release()->Fire(m_pArea, m_casterId, id, creature->GetPos(), creature->m_nHeight, 0);
    }
    return !found.empty();
}

// ---- The maker

namespace BuiltInProjectiles {

CProjectile* IceKnife(const BuiltInRequest& request) {
    return new COvSpellIceKnife(request.row->values[0], CResRef(request.row->names[0]));
}

}  // namespace BuiltInProjectiles
