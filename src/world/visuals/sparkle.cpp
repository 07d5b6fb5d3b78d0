#include "world/visuals/sparkle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "res/2da.h"
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/debris/debris.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/placing.h"
#include "world/rules/rule_tables.h"
#include "world/visuals/portal_effects.h"

namespace {

constexpr int FIXED = CParticle::RESOLUTION_INC;
constexpr uint16_t SPARK_SIZE = 5;

// The rows of the colour table, by colour kind 1 to 12.
constexpr std::array<int, 12> COLOR_ROWS = {5, 0, 6, 1, 8, 2, 7, 9, 3, 4, 10, 11};

uint32_t ParseColor(const CString& text) {
    unsigned red = 0, green = 0, blue = 0;
    std::sscanf(text.c_str(), "RGB(%u,%u,%u)", &red, &green, &blue);
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

// A kind outside the table takes its default text for all five colours.
std::array<uint32_t, 5> ReadColors(int16_t kind) {
    std::array<uint32_t, 5> colors{};
    if (!HasGameObject()) return colors;
    const C2DArray& table = Rules().Table(CRuleCatalogue::SPARKLE_COLOR_FILE);
    const bool known = kind >= 1 && kind <= static_cast<int>(COLOR_ROWS.size());
    for (int column = 0; column < 5; ++column) {
        colors[column] = ParseColor(known ? table.GetAt(column, COLOR_ROWS[kind - 1]) : table.GetDefault());
    }
    return colors;
}

// The three sprays of an explosion, each an eighth of a turn on from the one before, start from this ring.
constexpr std::array<CPoint, 8> EXPLOSION_RING = {
    {{700, 700}, {0, 1000}, {-700, 700}, {-1000, 0}, {-700, -700}, {0, -1000}, {700, -700}, {1000, 0}}};

// The glitter on the rim of a portal that stands open.
constexpr int16_t PORTAL_COLOR_KIND = 3;
constexpr uint16_t PORTAL_DURATION = 200;
constexpr int32_t PORTAL_HEIGHT = 30;
// The open portal: an effect animation, untinted, that plays for five seconds.
constexpr uint16_t PORTAL_ANIMATION_ID = 3840;
constexpr int16_t PORTAL_LIFETIME = 150;
constexpr ColorRangeValues WHITE_RANGES = {255, 255, 255, 255, 255, 255, 255};

uint32_t Adjusted(uint32_t color) { return CVidMode::ApplyBrightnessContrast(CVidMode::ApplyFadeAmount(color)); }

}  // namespace

CSparkleCluster::CSparkleCluster(int16_t colorKind, uint16_t type, uint16_t duration, int32_t count, uint16_t speed,
                                 int16_t width, int16_t height)
    : m_colors(ReadColors(colorKind)),
      m_nType(type),
      m_nDuration(duration),
      m_nCount(IsCampaignMode() ? count + 1 : count),
      m_nSpeed(speed),
      m_nWidth(width),
      m_nHeightBox(height) {}

void CSparkleCluster::SetColorFadeHeights(int32_t height) {
    // Kept in a byte, so a burst higher than 255 pixels fades at odd heights.
    m_fadeHeights = {
        static_cast<uint8_t>(height * FADE_1_HEIGHT / 100), static_cast<uint8_t>(height * FADE_2_HEIGHT / 100),
        static_cast<uint8_t>(height * FADE_3_HEIGHT / 100), static_cast<uint8_t>(height * FADE_4_HEIGHT / 100)};
}

CParticle CSparkleCluster::MakeParticle(CPoint at, int32_t height, CPoint velocity, int32_t vz, uint32_t color,
                                        int32_t gravity) const {
    return CParticle(at.x << FIXED, (at.y * 4 / 3) << FIXED, height << FIXED, velocity.x, velocity.y, vz,
                     Adjusted(color), 0, gravity, CParticle::CONSTANT_VELOCITY);
}

void CSparkleCluster::EmitPlain(CPoint origin, int count, int width, int height, bool oddTakesSecond) {
    Emit(count, m_nStartGravity, [&](int, int32_t gravity, int32_t vx) {
        const int a = RandMod(width), b = RandMod(height);
        const uint32_t color = oddTakesSecond && a % 2 ? m_colors[1] : m_colors[0];
        m_particles.push_back(MakeParticle(origin + CPoint{a, b}, m_nHeight, {vx, 0}, 0, color, gravity));
    });
}

void CSparkleCluster::AddToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType) {
    SetColorFadeHeights(height);
    CGameObject::AddToArea(area, point, height, listType);
    if (IsExplosion()) return GenerateExplosion();

    if (!IsCampaignMode()) {
        m_nWidth = CLUSTER_MAXWIDTH;
        m_nHeightBox = CLUSTER_MAXHEIGHT;
    }
    // A campaign's creator may size the box; it has at least one pixel each way.
    const int width = std::max<int>(1, m_nWidth), boxHeight = std::max<int>(1, m_nHeightBox);
    CPoint origin;
    if (IsConjure()) {
        m_nConjureCount = 0;
        origin = {point.x + CONJURE_RADIUS - width / 2, point.y - boxHeight / 2};
        m_rBounds = {std::max(0, point.x - CONJURE_RADIUS - width / 2),
                     std::max(0, point.y - height - CONJURE_RADIUS - width / 2), point.x + CONJURE_RADIUS + width / 2,
                     point.y + CONJURE_RADIUS + width / 2};
    } else {
        origin = {point.x - width / 2, point.y - boxHeight / 2};
        m_rBounds = {std::max(0, origin.x), std::max(0, origin.y - height), origin.x + width - 1,
                     origin.y + boxHeight - 1};
    }
    EmitPlain(origin, m_nCount - 1, width, boxHeight, true);
}

int16_t CSparkleCluster::ExplosionDirection(CPoint from, CPoint to) {
    const int64_t ady = std::abs(to.y - from.y), adx = std::abs(to.x - from.x);
    const bool sideways = adx * 16 >= ady * 27, upright = adx * 38 < ady * 7;
    if (to.y < from.y) {
        if (to.x < from.x) return sideways ? 4 : upright ? 8 : 6;
        return sideways ? 12 : upright ? 8 : 10;
    }
    if (to.x < from.x) return sideways ? 4 : upright ? 0 : 2;
    return sideways ? 12 : upright ? 0 : 14;
}

void CSparkleCluster::GenerateExplosion() {
    const int first = ExplosionDirection(m_pos, m_ptExplosion) / 2;
    m_rBounds = {std::max(0, m_pos.x - 50), std::max(0, m_pos.y - m_nHeight - 50), m_pos.x + 50,
                 m_pos.y - m_nHeight + 50};
    for (int spray = 0; spray < 3; ++spray) {
        const CPoint velocity = EXPLOSION_RING[(first + spray) % EXPLOSION_RING.size()];
        Emit(m_nCount - 1, m_nStartGravity, [&](int, int32_t gravity, int32_t) {
            const CPoint at{m_pos.x - 10 + 2 * RandMod(10), m_pos.y - 10 + 2 * RandMod(10)};
            m_particles.push_back(MakeParticle(at, m_nHeight, velocity, EXPLOSION_VEL, m_colors[0], gravity));
        });
    }
}

bool CSparkleCluster::EndIfEmpty(bool empty) {
    if (!empty) return false;
    RemoveFromArea();
    return true;
}

void CSparkleCluster::AIUpdate() {
    if (!m_pArea) return;
    for (auto particle = m_particles.begin(); particle != m_particles.end();) {
        const int32_t height = particle->m_pos.z >> FIXED;
        // The colours of the table as they stand; drawing adjusts them for the fade and the brightness.
        const auto& fade = m_fadeHeights;
        if (height < fade[3]) {
            particle->m_color = m_colors[4];
        } else if (height < fade[2]) {
            particle->m_color = m_colors[3];
        } else if (height < fade[1]) {
            particle->m_color = m_colors[2];
        } else if (height < fade[0]) {
            particle->m_color = m_colors[1];
        }
        if (!IsExplosion() && Rand() & 4) {
            particle->m_velocity.x = -particle->m_velocity.x;
            particle->m_velocity.y = (particle->m_velocity.y * 3) >> 2;
        }
        const int32_t z = std::max(0, particle->m_pos.z + particle->m_velocity.z - particle->m_gravity);
        if (z > 0) {
            particle->m_pos.z = z;
            particle->m_pos.x += particle->m_velocity.x;
            particle->m_pos.y += particle->m_velocity.y;
            particle->m_velocity.z -= particle->m_gravity;
            ++particle;
            continue;
        }
        particle = m_particles.erase(particle);
        if (EndIfEmpty(m_particles.empty())) return;
    }

    if (StillConjuring()) {
        const CPoint offset = CONJURE_OFFSETS[m_nConjureCount++ % CONJURE_OFFSETS.size()];
        Emit(m_nCount - 1, m_nStartGravity, [&](int, int32_t gravity, int32_t vx) {
            const CPoint at = m_pos + offset + CPoint{RandMod(10), RandMod(10)};
            m_particles.push_back(MakeParticle(at, m_nHeight, {vx, 0}, 0, m_colors[0], gravity));
        });
    }
    // A burst too small to make any spark would otherwise stay for good.
    EndIfEmpty(m_particles.empty() && !StillConjuring());
}

void CSparkleCluster::Render(CGameArea* area, CVidMode*) {
    if (!area || m_particles.empty() || !area->GetVisibility().IsVisible(m_pos)) return;
    const CZorbelin& view = area->GetView();
    const CRect shown = view.GetRenderedRect();
    if (m_rBounds.left > shown.right || m_rBounds.right < shown.left || m_rBounds.top > shown.bottom ||
        m_rBounds.bottom < shown.top) {
        return;
    }
    if (ViewHost::Current().IsPausedGrey()) DrawColorTone(DrawTone::Grey);
    RenderSparks(view, m_particles);
    DrawColorTone(DrawTone::None);
}

void RenderSparks(const CZorbelin& view, std::vector<CParticle>& particles) {
    const CPoint origin = view.m_ptRendered - view.m_rectView.TopLeft();
    for (CParticle& particle : particles) {
        const uint32_t kept = particle.m_color;
        particle.m_color = Adjusted(kept);
        particle.Render(origin, view.m_rectView, CParticle::DOTS, SPARK_SIZE);
        particle.m_color = kept;
    }
}

void ShowTravelSparkle(CGameArea& area, CPoint point) {
    auto burst = std::make_unique<CSparkleCluster>(
        PORTAL_COLOR_KIND, CSparkleCluster::TYPE_TRAVEL, PORTAL_DURATION, CSparkleCluster::NUM_PARTICLES,
        CSparkleCluster::EXPLOSION_VEL, CSparkleCluster::CLUSTER_MAXWIDTH, CSparkleCluster::CLUSTER_MAXHEIGHT);
    burst->SetCount(2 * CSparkleCluster::NUM_PARTICLES);
    PlaceObject(std::move(burst), area, point, PORTAL_HEIGHT, CGameObject::LIST_FLIGHT);
}

void ShowPortalEffect(CGameArea& area, const CResRef& animation, CPoint point, int32_t height) {
    CGameTemporal* portal = CGameTemporal::Create(area, {.animationId = PORTAL_ANIMATION_ID,
                                                         .extraValue = 0xFFFF,
                                                         .colors = WHITE_RANGES,
                                                         .position1024 = {point.x * 1024, point.y * 1024},
                                                         .height = height,
                                                         .lifetime = PORTAL_LIFETIME,
                                                         .wallMode = CGameTemporal::COLLISION_PASSTHROUGH,
                                                         .listType = CGameObject::LIST_FRONT});
    if (!portal) return;
    portal->GetAnimation().OverrideAnimation(animation, false);
    portal->m_bAllowSaving = true;  // a portal that stands open does not keep the game from being saved
}
