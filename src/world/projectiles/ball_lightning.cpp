// How the spheres of ball lightning are set on their ring, bob while they wait, and fly off.
#include "world/projectiles/ball_lightning.h"

#include <cmath>

#include "foundation/random.h"
#include "screens/view/zorbelin.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr uint16_t SPHERE_SECONDARY = 224;
constexpr uint8_t SPHERE_LIST = 2;
constexpr int8_t MOST_BOB = 5;
constexpr uint32_t BOLT_INNER = 0xFFF5FF, BOLT_MIDDLE = 0xFF64FF, BOLT_OUTER = 0x643264;

int32_t Random(int32_t n) { return static_cast<int32_t>(((Rand() & 0x7FFF) * int64_t{n}) >> 15); }

CPoint ClampedInto(const CGameArea& area, CPoint point) {
    const CSize cells = area.GetSearchMap().GetSize();
    const int32_t width = cells.cx * SearchGrid::GRID_SQUARE_SIZEX;
    const int32_t height = cells.cy * SearchGrid::GRID_SQUARE_SIZEY;
    return {std::clamp(point.x, 0, std::max(width - 1, 0)), std::clamp(point.y, 0, std::max(height - 1, 0))};
}

}  // namespace

COvSpellBallLightning::COvSpellBallLightning(int16_t count)
    : CProjectileMulti(SPHERE_SECONDARY, CResRef("S034BALL"), count, 1) {}

bool COvSpellBallLightning::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    // The carrier is never placed: it goes with this call, and takes any sphere it did not fire.
    const std::unique_ptr<COvSpellBallLightning> self(this);
    // With no spheres (a caster of level 0) there is no ring to divide.
    if (m_secondaries.empty() || !area) return false;
    const int32_t step = 360 / static_cast<int32_t>(m_secondaries.size());
    int32_t angle = Random(360);
    CGameObject* caster = FindObject(casterId);
    if (!caster) return false;
    CPoint centre = caster->GetPos();
    centre.y -= caster->m_nHeight;
    if (auto* creature = ObjectAs<CGameSprite>(caster); creature && creature->m_animation) {
        centre.y -= creature->m_animation->GetCastHeight();
    }
    m_secondaries.front()->m_fireSound = CResRef("BALLL02");

    for (auto& made : m_secondaries) {
        auto* sphere = dynamic_cast<CBallLightningSphere*>(made.get());
        const AngleValues& onCircle = Rules().GetAngle(angle);
        angle = (angle + step) % 360;
        if (!sphere) continue;  // a kind the data replaced; it goes with the carrier
        for (const auto& effect : m_effectList) sphere->m_effectList.AddTail(effect->Copy());
        sphere->m_visible = false;
        sphere->m_sendsHitTrigger = m_sendsHitTrigger;
        sphere->m_usesCastHeight = m_usesCastHeight;
        sphere->m_sparkles = m_sparkles;
        sphere->m_sparkleColor = m_sparkleColor;
        sphere->m_callBackId = m_callBackId;
        sphere->m_centre = centre;
        made.release();
        // Its Fire may be its end; it is set on the ring only when it is still there.
        if (!sphere->Fire(area, casterId, targetId, target, 0, SPHERE_LIST)) continue;
        const CPoint onRing{centre.x + static_cast<int32_t>(CBallLightningSphere::RING_RADIUS * onCircle.cosine),
                            centre.y + static_cast<int32_t>(CBallLightningSphere::RING_RADIUS * onCircle.squashedSine)};
        sphere->m_pos = ClampedInto(*area, onRing);
        sphere->m_drift = {0, 0};
        sphere->m_driftDecay = 0;
        sphere->m_tracksTargetHeight = false;
        sphere->m_precisePos = {sphere->m_pos.x << 10, (sphere->m_pos.y << 10) * 4 / 3};
        sphere->m_visible = true;
    }
    m_secondaries.clear();
    return false;
}

CBallLightningSphere::CBallLightningSphere()
    : CProjectileOVKGameAnimatingObject(CResRef("S034BALL"), false, RENDER_FADING_CELL, 0, 128, LOOP_COUNTED) {
    m_animation->SequenceSet(0);
    m_animation->FrameSet(0);
    m_areaLit = false;
    m_usesCastHeight = true;
    m_followsGroundHeight = true;
    m_lightSpot = true;
    m_lightSpotWidth = 20;
    m_lightSpotHeight = 15;
    m_lightSpotIntensity = 255;
    m_shadow = false;
    m_directionCount = 1;
    m_speed = 0;
    m_bobStep = (Rand() & 1) ? 1 : -1;
    m_nAISpeed = 1;
    m_bobPhase = static_cast<int8_t>(Random(5));
    m_arrivalSound = CResRef("BALLL05");
}

void CBallLightningSphere::AIUpdate() {
    m_nHeight += m_bobStep;
    m_bobPhase = static_cast<int8_t>(m_bobPhase + m_bobStep);
    if (std::abs(m_bobPhase) > MOST_BOB) m_bobStep = static_cast<int8_t>(-m_bobStep);
    if (m_speed == 0) {
        if (CasterIsReady()) {
            m_speed = static_cast<int16_t>(30 + Random(61));
        } else if (m_animation->m_nCurrentSequence == 0 && SequenceEnded()) {
            m_animation->SequenceSet(1);
            m_animation->FrameSet(0);
        }
    }
    if (m_startDelay == 0) {
        AnimationStep();
        return;
    }
    if (--m_startDelay == 0) {
        m_visible = true;
        PlaySound(m_fireSound, m_fireSoundLoops, !m_fireSoundLoops, SOUND_CHANNEL, true, SOUND_RANGE);
    }
}

void CBallLightningSphere::Render(CGameArea* area, CVidMode* mode) {
    if (area && m_speed == 0) {
        CZorbelin& view = area->GetView();
        const CRect viewport = view.m_rectView;
        const CPoint from = m_centre - view.m_ptRendered + viewport.TopLeft();
        const CPoint to = CPoint{m_pos.x, m_pos.y - m_nHeight} - view.m_ptRendered + viewport.TopLeft();
        view.RenderLightning(viewport, from.x, from.y, to.x, to.y, BOLT_INNER, BOLT_MIDDLE, BOLT_OUTER);
    }
    CProjectileOVKGameAnimatingObject::Render(area, mode);
}
