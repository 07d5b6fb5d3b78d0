#include "world/visuals/star.h"

#include <algorithm>

#include "foundation/random.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

constexpr int FIXED = CParticle::RESOLUTION_INC;
constexpr int EDGE = 5;
constexpr int16_t STAR_COLOR_KIND = 2;
constexpr uint16_t STAR_DURATION = 25;

// A star too near an edge starts as far in from the other.
int32_t InFromEdges(int32_t value, int32_t size) {
    if (value <= EDGE - 1) value = size - 2 * EDGE - value;
    if (value > size - EDGE) value = value - size + 2 * EDGE;
    return value;
}

int32_t Jitter(int32_t bound) { return bound != 0 ? RandMod(bound) : 0; }

}  // namespace

CGameObjectStar::CGameObjectStar(CPoint jitter, int16_t colorKind, uint16_t type, uint16_t duration)
    : CSparkleCluster(colorKind, type, duration, NUM_PARTICLES, EXPLOSION_VEL, CLUSTER_MAXWIDTH, CLUSTER_MAXHEIGHT),
      m_jitter(jitter) {}

CGameObjectStar* CGameObjectStar::Create(CGameArea& area, CPoint point, CPoint jitter) {
    auto made = std::make_unique<CGameObjectStar>(jitter, STAR_COLOR_KIND, TYPE_TRAVEL, STAR_DURATION);
    CGameObjectStar* star = Game().GetObjectArray().Add(std::move(made));
    if (star) star->AddToArea(&area, point, 0, LIST_BACK);
    return star;
}

void CGameObjectStar::AddToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType) {
    if (!area) return;
    const CZorbelin& view = area->GetView();
    point = {InFromEdges(point.x, view.m_nAreaWidth), InFromEdges(point.y, view.m_nAreaHeight)};
    CGameObject::AddToArea(area, point, height, listType);
    m_rBounds = {std::max(0, point.x - 2), std::max(0, point.y - height - 2), point.x + 2, point.y + 2};
    const int r1 = Rand(), r2 = Rand(), r3 = Rand();
    m_nStarSpeed = r1 % (5 - r2 % 5) + r3 % 5 + 1;
    const int red = 1 + RandMod(255), green = 1 + RandMod(255), blue = 1 + RandMod(255);
    m_particles.assign(1, CParticle(point.x << FIXED, (point.y * 4 / 3) << FIXED, height << FIXED, 0, 0, 0,
                                    red | green << 8 | blue << 16, 0, 0, CParticle::CONSTANT_VELOCITY));
}

void CGameObjectStar::Stop() {
    m_direction = {};
    m_bActive = false;
    m_bVisible = false;
}

void CGameObjectStar::AIUpdate() {
    if (!m_bActive || !m_pArea || m_particles.empty()) return;
    const CZorbelin& view = m_pArea->GetView();
    const CPoint v0 = view.m_ptViewPos;
    const int32_t vw = std::max(1, view.m_rectView.Width()), vh = std::max(1, view.m_rectView.Height());
    const int32_t width = view.m_nAreaWidth, height = view.m_nAreaHeight;
    const int32_t pace = m_nStarSpeed * m_nStarSpeed;
    CPoint& at = m_pos;
    at.x += m_direction.x * pace / 20;
    at.y += m_direction.y * pace / 20;

    if (m_direction.x < 0 && !(at.x >= v0.x - EDGE && at.x > EDGE - 1)) {
        if (m_bWrap) {
            at = {std::min(width - EDGE, v0.x + vw + EDGE + Jitter(m_jitter.x)), v0.y + RandMod(vh)};
        } else {
            at.x = EDGE;
            Stop();
        }
    } else if (m_direction.x > 0 && (at.x > v0.x + vw + EDGE || at.x >= width - EDGE + 1)) {
        if (m_bWrap) {
            at = {std::max(EDGE, v0.x - EDGE - Jitter(m_jitter.x)), v0.y + RandMod(vh)};
        } else {
            at.x = width - EDGE;
            Stop();
        }
    }
    if (m_direction.y < 0 && !(at.y >= v0.y - EDGE && at.y > EDGE - 1)) {
        if (m_bWrap) {
            at = {v0.x + RandMod(vw), std::min(height - EDGE, v0.y + vh + EDGE + Jitter(m_jitter.y))};
        } else {
            at.y = EDGE;
            Stop();
        }
    } else if (m_direction.y > 0 && (at.y > v0.y + vh + EDGE || at.y >= height - EDGE + 1)) {
        if (m_bWrap) {
            at = {v0.x + RandMod(vw), std::max(EDGE, v0.y - EDGE - Jitter(m_jitter.y))};
        } else {
            at.y = height - EDGE;
            Stop();
        }
    }

    CParticle& star = m_particles.front();
    if (m_direction != CPoint{}) star.m_pos = {at.x << FIXED, (at.y * 4 / 3) << FIXED, 0};
    const int grey = 128 + RandMod(128);
    star.m_color = grey | grey << 8 | grey << 16;
}

void CGameObjectStar::Render(CGameArea* area, CVidMode*) {
    if (!m_bVisible || !area) return;
    RenderSparks(area->GetView(), m_particles);
}
