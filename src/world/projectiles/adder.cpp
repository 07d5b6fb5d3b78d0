// The adder: its head circles the caster on a widening coil while twenty body segments grow behind it, then swings
// off at the target; the body follows the head to the end, and goes with it whichever way it ends.
#include <algorithm>

#include "foundation/random.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/spell_missiles.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr uint8_t COILING_MASK = 2;
constexpr int32_t COIL_RADIUS = 24;
constexpr int32_t STRIKE_RADIUS = 60;  // the coil widens by a pixel an update until it is wider than this
constexpr int32_t COIL_DROP = 12;      // the coil lies this far below the caster's feet
constexpr int16_t STRIKE_SPEED = 5;
constexpr uint8_t LAST_ARRIVAL = 19;  // the body gathers on the target for as many updates after the first
constexpr uint32_t HEAD_RENDER_FLAGS = 0x208;

int32_t Random(int32_t n) { return static_cast<int32_t>(((Rand() & 0x7FFF) * int64_t{n}) >> 15); }

int32_t Degrees(int32_t angle) { return ((angle % 360) + 360) % 360; }

CPoint ClampedInto(const CGameArea& area, CPoint point) {
    const CSize cells = area.GetSearchMap().GetSize();
    const int32_t width = cells.cx * SearchGrid::GRID_SQUARE_SIZEX;
    const int32_t height = cells.cy * SearchGrid::GRID_SQUARE_SIZEY;
    return {std::clamp(point.x, 0, std::max(width - 1, 0)), std::clamp(point.y, 0, std::max(height - 1, 0))};
}

CPoint Precise(CPoint point) { return {point.x << 10, (point.y << 10) * 4 / 3}; }

// The place on the coil of that radius round the caster.
CPoint OnCoil(const CGameArea& area, CPoint centre, int32_t radius, int32_t angle) {
    const AngleValues& a = Rules().GetAngle(angle);
    return ClampedInto(area, {centre.x + static_cast<int32_t>(radius * a.cosine),
                              centre.y + static_cast<int32_t>(radius * a.squashedSine) + COIL_DROP});
}

}  // namespace

CProjectileAdder::CProjectileAdder() : CProjectileOVKMissile(CResRef("S019HEAD"), RENDER_FADING_CELL) {
    m_nAISpeed = COILING_MASK;
    m_wobbleStep = 24;
    m_boundedByDistance = false;
    m_xAmplitudeShift = 0;
    m_yAmplitudeShift = 0;
    m_directionCount = 16;
    m_lightSpot = false;
    m_wobbleAngle = Random(360);
    m_fireSound = CResRef("ADDER04");
    m_arrivalSound = CResRef("ADDER05");
    m_sparkles = false;
    m_renderFlags = HEAD_RENDER_FLAGS;
}

bool CProjectileAdder::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t list) {
    m_visible = false;
    if (!CProjectileOVKMissile::Fire(area, casterId, targetId, target, 0, list)) return false;
    m_wobbleAmplitude = COIL_RADIUS;
    m_follow = m_pos;
    m_amplitudeDecay = 0;
    m_followHeight = m_nHeight;
    m_tracksTargetHeight = true;
    if (const CGameObject* caster = FindObject(casterId)) {
        const CPoint centre = caster->GetPos();
        m_wobbleAngle = Degrees(m_wobbleAngle);
        m_pos = OnCoil(*m_pArea, centre, m_wobbleAmplitude, m_wobbleAngle);
        m_precisePos = Precise(m_pos);
        m_nHeight = caster->m_nHeight;
        m_heading = 0;
        // It swings across the way it will go: along x toward a target below, along y toward one beside.
        const bool below = target.x - centre.x < target.y - centre.y;
        const bool higher = ((Rand() & 0x7FFF) & 0x4000) == 0;
        m_wobbleMode = (below ? 9 : 8) + (higher ? 2 : 0);
    }
    m_visible = true;
    return true;
}

void CProjectileAdder::Coil(const CGameObject& caster) {
    if (m_body.size() < BODY_LENGTH) {
        auto* segment =
            new CProjectileOVKGameAnimatingObject(CResRef("S019BSEG"), false, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_HOLD);
        segment->m_bAttached = false;
        if (segment->AddToArea(m_pArea, m_follow, m_followHeight, LIST_FRONT, CResRef(), SOUND_CHANNEL, false, 1)) {
            m_body.push_back(segment->GetId());
        }
    }
    m_wobbleAngle = Degrees(m_wobbleAngle + m_wobbleStep);
    ++m_wobbleAmplitude;
    const CPoint old = m_pos;
    m_pos = OnCoil(*m_pArea, caster.GetPos(), m_wobbleAmplitude, m_wobbleAngle);
    m_precisePos = Precise(m_pos);
    m_heading = CGameSprite::GetDirection({old.x, old.y * 4 / 3}, {m_pos.x, m_pos.y * 4 / 3});
    m_nHeight = caster.m_nHeight;
    m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
    if (m_wobbleAmplitude > STRIKE_RADIUS) Strike();
}

void CProjectileAdder::Strike() {
    m_nAISpeed = 0;
    m_launched = true;
    m_speed = STRIKE_SPEED;
    m_amplitudeDecay = (Rand() >> 14) & 1;
    m_wobbleStep = 12 + (((Rand() & 0x7FFF) * 3) >> 13);
    // The swing starts where the coil left the head.
    const AngleValues& a = Rules().GetAngle(m_wobbleAngle);
    const int32_t r = m_wobbleAmplitude;
    const auto across = static_cast<int32_t>(r * a.cosine);
    const auto down = static_cast<int32_t>(r * a.squashedSine);
    switch (m_wobbleMode) {
        case 8: m_precisePathPos.x += across * 1024; break;
        case 9: m_precisePathPos.y += down * 1024; break;
        case 10: m_precisePathPos.y += (down - static_cast<int32_t>(r * a.squashedCosine)) * 1024; break;
        case 11: m_precisePathPos.x += (across - static_cast<int32_t>(r * a.sine)) * 1024; break;
        default: break;
    }
}

// Each segment moves into the place of the one before it, the first into the head's.
void CProjectileAdder::FollowHead() {
    m_follow = m_pos;
    m_followHeight = -m_nHeight;
    for (const int32_t id : m_body) {
        CGameObject* segment = FindObject(id);
        if (!segment) continue;
        const CPoint was = segment->GetPos();
        const int32_t wasHeight = segment->m_nHeight;
        segment->m_pos = m_follow;
        if (auto* projectile = dynamic_cast<CProjectile*>(segment)) projectile->m_precisePos = Precise(m_follow);
        segment->m_nHeight = m_followHeight;
        m_follow = was;
        m_followHeight = wasHeight;
    }
}

void CProjectileAdder::AIUpdate() {
    const CGameObject* caster = FindObject(m_casterId);
    // Without its caster the coil has no centre: it would hang there for good, and keep the game from saving.
    if (!caster) return RemoveSelf();
    if (!m_launched) {
        Coil(*caster);
    } else {
        CProjectileOVKMissile::AIUpdate();
        // The tick may have ended it on a lost target or a timeout; the body went with it.
        if (!IsRegistered()) return;
        if (m_arrivalCount > LAST_ARRIVAL) return RemoveSelf();
    }
    FollowHead();
}

void CProjectileAdder::OnArrival() {
    if (++m_arrivalCount != 1) return;
    m_visible = false;
    PlaySound(m_arrivalSound, m_arrivalSoundLoops, true);
    DeliverEffects();
}

void CProjectileAdder::RemoveBody() {
    for (const int32_t id : m_body) {
        if (auto* segment = dynamic_cast<CProjectile*>(FindObject(id))) segment->RemoveSelf();
    }
    m_body.clear();
}

void CProjectileAdder::RemoveSelf() {
    RemoveBody();
    CProjectileOVKMissile::RemoveSelf();
}

// ---- The maker

namespace BuiltInProjectiles {

CProjectile* Adder(const BuiltInRequest&) { return new CProjectileAdder(); }

}  // namespace BuiltInProjectiles
