// The shroud of shadows: a ring of shadows round a creature that closes in from afar, its leader wrapping the creature
// in protection as the ring closes; when that protection ends, a ring spreads out from the creature again.
#include <algorithm>

#include "foundation/random.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/globals.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/spell_missiles.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int32_t FAR_RADIUS = 450;
constexpr int32_t CLOSING_STEP = 16;
constexpr int32_t SPREADING_STEP = -8;
constexpr int32_t NEAR_RADIUS = 50;  // from here the followers slow down
constexpr int32_t NEAR_TURN = 30;
constexpr int32_t NEAR_STEP = 1;
constexpr const char* FOLLOWER_ANIMATION = "S048CRTR";

int32_t Random(int32_t n) { return static_cast<int32_t>(Rand() % n); }

int32_t Degrees(int32_t angle) { return ((angle % 360) + 360) % 360; }

CPoint OnRing(const CGameArea& area, CPoint centre, int32_t radius, int32_t angle) {
    const AngleValues& a = Rules().GetAngle(angle);
    const CPoint point{centre.x + static_cast<int32_t>(radius * a.cosine),
                       centre.y + static_cast<int32_t>(radius * a.squashedSine)};
    const CSize cells = area.GetSearchMap().GetSize();
    const int32_t width = cells.cx * SearchGrid::GRID_SQUARE_SIZEX;
    const int32_t height = cells.cy * SearchGrid::GRID_SQUARE_SIZEY;
    return {std::clamp(point.x, 0, std::max(width - 1, 0)), std::clamp(point.y, 0, std::max(height - 1, 0))};
}

CPoint Precise(CPoint point) { return {point.x << 10, (point.y << 10) * 4 / 3}; }

}  // namespace

COvSpellShroudOfShadows::COvSpellShroudOfShadows(const CResRef& animation) : CProjectileOVKMissile(animation, 0x2) {
    m_followsGroundHeight = false;
    m_usesCastHeight = false;
    m_lightSpot = false;
    m_projectileType = PROJECTILE_TYPE;
    m_fireSound = CResRef("SHROU03");
    m_arrivalSound = CResRef();
    m_sparkleColor = 0;
    m_wobbleStep = 10;
    m_wobbleMode = 0;
    m_wobbleAngle = Random(360);
    m_shadowCount = static_cast<uint8_t>(3 + Random(4));
}

bool COvSpellShroudOfShadows::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t,
                                   int16_t stage) {
    m_visible = false;
    if (!CProjectileOVKMissile::Fire(area, casterId, targetId, target, 0, LIST_BACK)) return false;
    if (stage < FOLLOWER) {
        m_wobbleAmplitude = 1;
        m_amplitudeDecay = SPREADING_STEP;
        m_wobbleStep = -30;
        m_nAISpeed = 0;
    } else {
        m_wobbleAmplitude = FAR_RADIUS;
        m_amplitudeDecay = CLOSING_STEP;
    }
    m_pos = OnRing(*m_pArea, target, m_wobbleAmplitude, Degrees(m_wobbleAngle));
    m_visible = true;
    m_precisePos = Precise(m_pos);
    if (stage >= 0) {
        Protect(target);
        m_wobbleMode = LEADER;
    }
    if (stage == SPREADING || stage >= 0) MakeFollowers(m_pArea, casterId, targetId, target, stage);
    return true;
}

// The leader carries the protection: one record, each effect changing it a little further.
void COvSpellShroudOfShadows::Protect(CPoint target) {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_AC);
    record.targetType = CGameEffect::TARGET_BY_PROJECTILE;
    record.param1 = 3;
    record.param2 = 0;
    record.timing = CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE | CGameEffect::EFFECTTYPE_TIME;
    record.duration = m_shadowCount * CGameAnimationType::ROUND_LENGTH / 15;
    const auto add = [&] { AddEffect(CGameEffect::DecodeEffect(record, m_pos, m_casterId, target)); };
    add();
    record.opcode = OPCODE_SKILL_STEALTH;
    record.param1 = 10;
    add();
    record.opcode = OPCODE_TRANSLUCENT;
    record.param1 = 128;
    add();
    record.opcode = OPCODE_ADD_ATTACHED_OBJECT;
    record.param2 = 5;
    record.resource = CResRef("S048SPHR");
    add();
}

void COvSpellShroudOfShadows::MakeFollowers(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target,
                                            int16_t stage) {
    const int followers = 2 * m_shadowCount - 1;
    for (int i = 0; i < followers; ++i) {
        auto* follower = new COvSpellShroudOfShadows(CResRef(FOLLOWER_ANIMATION));
        follower->m_fireSound = CResRef();
        follower->m_arrivalSound = CResRef();
        follower->m_wobbleAngle = Random(360);
        follower->m_wobbleStep = m_wobbleStep;
        if (!follower->Fire(area, casterId, targetId, target, 0, stage < 0 ? SPREADING_FOLLOWER : FOLLOWER)) continue;
        follower->m_wobbleAmplitude = m_wobbleAmplitude;
        follower->m_amplitudeDecay = m_amplitudeDecay;
    }
}

void COvSpellShroudOfShadows::AIUpdate() {
    if (!m_pArea) return;
    if (m_wobbleMode == DELIVERED) {
        if (!m_sound.IsSoundPlaying()) RemoveSelf();
        return;
    }
    const auto* target = FindObject<CGameSprite>(m_targetId);
    if (!target || target->IsDead() || target->GetArea() != m_pArea) return RemoveSelf();

    const CPoint old = m_pos;
    m_pos = OnRing(*m_pArea, target->GetPos(), m_wobbleAmplitude, m_wobbleAngle);
    m_heading = CGameSprite::GetDirection({old.x, old.y * 4 / 3}, {m_pos.x, m_pos.y * 4 / 3});
    m_precisePos = Precise(m_pos);
    m_wobbleAngle = Degrees(m_wobbleAngle + m_wobbleStep);
    m_wobbleAmplitude -= m_amplitudeDecay;

    if (m_amplitudeDecay <= 0) {
        if (m_wobbleAmplitude > FAR_RADIUS && !m_sound.IsSoundPlaying()) RemoveSelf();
        return;
    }
    if (m_wobbleAmplitude > NEAR_RADIUS) return;
    const bool leader = m_wobbleMode == LEADER;
    if (!leader) {
        m_wobbleStep = NEAR_TURN;
        m_amplitudeDecay = NEAR_STEP;
    }
    if (m_wobbleAmplitude > 0) return;
    if (!leader) return RemoveSelf();
    PlaySound(CResRef("SHROU05"), false, true);
    DeliverEffects();
    m_wobbleMode = DELIVERED;
    m_visible = false;
}

// ---- The maker

namespace BuiltInProjectiles {

CProjectile* ShroudOfShadows(const BuiltInRequest& request) {
    return new COvSpellShroudOfShadows(CResRef(request.row->names[0]));
}

}  // namespace BuiltInProjectiles
