// The wobbling missile: how it is made, launched at a creature, swings on its way and climbs from a standing start.
#include "world/projectiles/missile.h"

#include <algorithm>
#include <cmath>

#include "foundation/random.h"
#include "res/projectile_file.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int FRACTION_BITS = 10;
constexpr CRect DEFAULT_TARGET_RECT{0, 0, 64, 64};
constexpr int32_t CELL_CLOSE = 2;  // squared search cells within which a creature shoots from where it stands
constexpr int16_t SET_OFF_SPEED = 15;
constexpr int32_t SET_OFF_CLIMB = -100;
constexpr int32_t SET_OFF_CLIMB_DECAY = 6;

int32_t Random(int32_t n) { return static_cast<int32_t>(((Rand() & 0x7FFF) * int64_t{n}) >> 15); }

int32_t TowardZero(int32_t value, int32_t step) {
    if (std::abs(int64_t{value}) < step) return 0;
    return value > 0 ? value - step : value + step;
}

int32_t ToInt32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// The swing's two terms, in 1/1024 pixel for the velocity modes and in pixels for the offset ones. The vertical term
// takes the squashed value, as the view shortens that axis.
CPoint Swing(int32_t mode, int32_t angle, int32_t ax, int32_t ay) {
    const AngleValues& a = Rules().GetAngle(angle);
    const double s = a.sine;
    const double c = a.cosine;
    const auto term = [](double value) { return static_cast<int32_t>(value); };
    switch (mode < CProjectileOVKMissile::FIRST_OFFSET_MODE ? mode + CProjectileOVKMissile::FIRST_OFFSET_MODE
                                                            : std::min(mode, 11)) {
        case 4: return {term(ax * c), term(ay * a.squashedSine)};
        case 5: return {term(ax * s), term(ay * a.squashedCosine)};
        case 6: return {term(ax * c * s), term(ay * a.squashedSine)};
        case 7: return {term(ax * s), term(ay * a.squashedCosine * c)};
        case 8: return {0, term(ay * a.squashedSine)};
        case 9: return {term(ax * c), 0};
        case 10: return {term(ax * c), term(ay * a.squashedCosine)};
        default: return {term(ax * s), term(ay * a.squashedSine)};
    }
}

CSize AreaPixels(const CGameArea& area) {
    const CSize cells = area.GetSearchMap().GetSize();
    return {cells.cx * SearchGrid::GRID_SQUARE_SIZEX, cells.cy * SearchGrid::GRID_SQUARE_SIZEY};
}

}  // namespace

CProjectileOVKMissile::CProjectileOVKMissile(const CResRef& animation, uint32_t renderFlags)
    : CProjectileBAM(animation) {
    m_animation->SequenceSet(0);
    m_renderFlags |= renderFlags;
    if (renderFlags & RENDER_FADING_CELL) m_animation = std::make_unique<CVidCellFade>(animation);
    m_areaLit = false;
    m_followsGroundHeight = true;
    m_lightSpot = true;
    m_lightSpotWidth = 32;
    m_lightSpotHeight = 24;
    m_lightSpotIntensity = 255;
    m_usesCastHeight = true;
    m_sparkles = false;
    m_fireSound = CResRef("MMISS03");
    m_arrivalSound = CResRef("MMISS05");
    m_sparkleColor = 6;
    m_shadow = false;
    m_directionCount = 16;
    m_speed = static_cast<int16_t>(30 + (((Rand() & 0x7FFF) * 5) >> 13));
    m_wobbleMode = FIRST_OFFSET_MODE + ((Rand() >> 13) & 3);
    m_wobbleAngle = Random(360);
}

CProjectileOVKMissile::CProjectileOVKMissile(const CProjectileBAMFileFormat& record) : CProjectileBAM(record) {
    const CProjectileFileCommon& common = record.common;
    m_wobbleMode = common.wobbleModeMin + Random(int32_t{common.wobbleModeMax} - common.wobbleModeMin + 1);
    m_wobbleAngle = Random(360);
    const int32_t step = common.wobbleStepMin + Random(int32_t{common.wobbleStepMax} - common.wobbleStepMin + 1);
    m_wobbleStep = static_cast<int16_t>(step) % 360;
    m_wobbleAmplitude = common.amplitudeMin + Random(int32_t{common.amplitudeMax} - common.amplitudeMin + 1);
    if (m_wobbleAmplitude == 0) m_wobbleAmplitude = 45;
    if (m_speed == 0) {
        m_wobbleAngle = 0;
        m_wobbleMode = CLIMBING;
    }
}

bool CProjectileOVKMissile::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint, int32_t, int16_t list) {
    m_casterId = casterId;
    m_targetId = targetId;
    // A missile with nobody alive to fly at goes at once, with what it carries.
    auto* target = FindObject<CGameSprite>(targetId);
    if (!area || !target || target->IsDead()) return Discard();
    const CPoint aim = target->GetPos();
    CRect rect = DEFAULT_TARGET_RECT;
    if (target->m_animation) {
        CPoint centre;
        target->m_animation->CalculateFxRect(rect, centre, target->m_nHeight);
    }
    CGameObject* caster = FindObject(casterId);
    if (!caster) return Discard();

    const int32_t launchHeight = DetermineHeight(caster);
    CPoint start = GetStart(casterId, caster->GetPos(), true);
    const int32_t cellsX = aim.x / 16 - start.x / 16;
    const int32_t cellsY = aim.y / 12 - start.y / 12;
    if (ObjectAs<CGameSprite>(caster) && cellsX * cellsX + cellsY * cellsY <= CELL_CLOSE) start = caster->GetPos();

    m_castHeight = launchHeight;
    const int64_t dx = int64_t{aim.x} - start.x;
    const int64_t dy = int64_t{aim.y} - start.y;
    m_launchDistance = ToInt32(dx * dx + dy * dy);
    m_launchHeightOffset = m_heightOffset = static_cast<int16_t>(launchHeight - (rect.bottom - rect.top) / 2);

    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    m_drawList = static_cast<uint8_t>(list);
    AddToArea(area, start, launchHeight, m_drawList);
    PlaySound(m_fireSound, m_fireSoundLoops, false);

    m_precisePos = {m_pos.x << FRACTION_BITS, (m_pos.y << FRACTION_BITS) * 4 / 3};
    m_targetPoint = aim;
    m_heading = GetDirection(aim);
    m_arrived = false;
    m_amplitudeDecay = 0;
    m_pathPos = m_pos;
    m_precisePathPos = m_precisePos;
    return true;
}

void CProjectileOVKMissile::Move(CPoint target) {
    const CSize size = m_pArea ? AreaPixels(*m_pArea) : CSize{INT32_MAX >> FRACTION_BITS, INT32_MAX >> FRACTION_BITS};
    const CPoint old{m_pos.x, m_pos.y * 4 / 3};

    const int64_t dx = int64_t{target.x} - m_pos.x;
    const int64_t dy = int64_t{target.y} * 4 / 3 - int64_t{m_pos.y} * 4 / 3;
    const auto d = static_cast<int64_t>(std::llround(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
    int64_t vx = 1;
    int64_t vy = 1;
    if (d != 0) {
        vx = (dx << FRACTION_BITS) * m_speed / d + m_drift.x;
        vy = m_speed * (dy << FRACTION_BITS) / d + m_drift.y;
        m_targetPoint = target;
    }

    m_wobbleAmplitude -= m_amplitudeDecay;
    if (m_boundedByDistance) m_wobbleAmplitude = static_cast<int32_t>(std::min<int64_t>(m_wobbleAmplitude, d));
    m_wobbleAmplitude = std::max(m_wobbleAmplitude, 1);
    m_wobbleAngle += m_wobbleStep;
    if (m_wobbleAngle < 0) {
        m_wobbleAngle += 360;
    } else if (m_wobbleAngle >= 360) {
        m_wobbleAngle -= 360;
    }
    const int32_t ax = m_wobbleAmplitude >> m_xAmplitudeShift;
    const int32_t ay = m_wobbleAmplitude >> m_yAmplitudeShift;

    if (m_wobbleMode < FIRST_OFFSET_MODE) {
        m_precisePos = {m_pos.x << FRACTION_BITS, (m_pos.y * 4 / 3) << FRACTION_BITS};
        if (m_wobbleMode < 0) {
            m_launchHeightOffset = static_cast<int16_t>(m_launchHeightOffset - m_climb);
        } else {
            const CPoint swing = Swing(m_wobbleMode, m_wobbleAngle, ax, ay);
            vx += swing.x;
            vy += swing.y;
        }
        m_velocity = {ToInt32(vx), ToInt32(vy)};
        m_precisePos += m_velocity;
        m_pos = {m_precisePos.x >> FRACTION_BITS, (3 * m_precisePos.y / 4) >> FRACTION_BITS};
    } else {
        m_velocity = {ToInt32(vx), ToInt32(vy)};
        m_precisePathPos += m_velocity;
        m_pathPos = {m_precisePathPos.x >> FRACTION_BITS, (3 * m_precisePathPos.y / 4) >> FRACTION_BITS};
        const CPoint swing = Swing(m_wobbleMode, m_wobbleAngle, ax, ay);
        m_pos = m_pathPos + swing;
        m_precisePos = {m_pos.x << FRACTION_BITS, (m_pos.y << FRACTION_BITS) * 4 / 3};
    }
    m_heading = CGameSprite::GetDirection(old, {m_pos.x, m_pos.y * 4 / 3});

    // Held on the area's edge, however far the swing throws it.
    m_precisePos.x = std::clamp(m_precisePos.x, 0, std::max(size.cx - 1, 0) << FRACTION_BITS);
    m_precisePos.y = std::clamp(m_precisePos.y, 0, std::max(size.cy - 1, 0) << FRACTION_BITS);
    m_pos.x = std::clamp(m_pos.x, 0, std::max(size.cx - 1, 0));
    m_pos.y = std::clamp(m_pos.y, 0, std::max(size.cy - 1, 0));

    m_drift = {TowardZero(m_drift.x, m_driftDecay), TowardZero(m_drift.y, m_driftDecay)};
    m_climb = TowardZero(m_climb, m_climbDecay);
}

void CProjectileOVKMissile::AIUpdate() {
    if (m_speed == 0) {
        m_launchHeightOffset = m_heightOffset = 0;
        // A launch with no picture never reaches the end of its sequence: waiting for it would hold the missile at its
        // start for good.
        if (!m_animation->DemandRes() || m_animation->IsEndOfSequence()) {
            m_animation->SequenceSet(1);
            m_animation->FrameSet(0);
            m_speed = SET_OFF_SPEED;
            m_climb = SET_OFF_CLIMB;
            m_climbDecay = SET_OFF_CLIMB_DECAY;
        }
    }
    CProjectileBAM::AIUpdate();
}
