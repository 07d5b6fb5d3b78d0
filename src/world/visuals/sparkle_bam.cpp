#include "world/visuals/sparkle_bam.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/random.h"
#include "screens/view/zorbelin.h"
#include "video/render_flags.h"
#include "world/area/area.h"

namespace {

constexpr int FIXED = CParticle::RESOLUTION_INC;
constexpr int TILE_SHIFT = 10;  // frames of more than 1 << TILE_SHIFT pixels a side are drawn in tiles
constexpr uint32_t LOCK_FLAGS = RENDER_COPY_FROM_BACK;

int32_t Share(int32_t value) { return static_cast<int32_t>((int64_t(Rand()) * value) >> 15); }

// A uniform draw from -q to q.
int32_t Spread(int32_t q) { return q > 0 ? RandMod(2 * q + 1) - q : 0; }

// The explosion's one spray, by the direction it faces.
CPoint ExplosionVelocity(int16_t direction, int32_t speed) {
    const int32_t s = speed, d = speed * 7 / 10;
    switch (direction) {
        case 0: return {d, d};
        case 2: return {0, s};
        case 4: return {-d, d};
        case 6: return {-s, 0};
        case 8: return {-d, -d};
        case 10: return {0, -s};
        case 12: return {d, -d};
        default: return {s, 0};
    }
}

}  // namespace

// ---- The spark

CParticleBam::CParticleBam(int32_t x, int32_t y, int32_t z, int32_t vx, int32_t vy, int32_t vz, uint32_t color,
                           int16_t trail, int32_t gravity, uint16_t velocityKind, const CResRef& image,
                           bool wallClipping, uint32_t imageFlags, int32_t renderArgument, bool bounce)
    : CParticle(x, y, z, vx, vy, vz, color, trail, gravity, velocityKind),
      m_bWallClipping(wallClipping),
      m_nRenderArgument(renderArgument),
      m_nBounceSpeed(bounce ? vz : 0) {
    NewVidCell(image, imageFlags);
}

CParticleBam::CParticleBam(const CResRef& image, bool wallClipping, uint32_t imageFlags, int32_t renderArgument,
                           bool bounce)
    : m_bWallClipping(wallClipping), m_nRenderArgument(renderArgument), m_nBounceSpeed(bounce ? m_velocity.z : 0) {
    NewVidCell(image, imageFlags);
}

void CParticleBam::NewVidCell(const CResRef& image, uint32_t flags) {
    m_nImageFlags = flags;
    m_image = flags & FADING_IMAGE ? std::make_unique<CVidCellFade>(image) : std::make_unique<CVidCell>(image);
    m_image->SequenceSet(0);
    m_image->FrameSet(0);
}

void CParticleBam::Render(CGameArea* area, std::vector<CParticleBam>& sparks) {
    if (!area || sparks.empty()) return;
    CZorbelin& view = area->GetView();
    const CRect shown = view.GetRenderedRect();
    CParticleBam& first = sparks.front();
    CVidCell& image = *first.m_image;
    CPoint center;
    CSize size;
    if (!image.Demand() || !image.GetCurrentCenterPoint(center) || !image.GetCurrentFrameSize(size)) return;
    const int columns = ((size.cx - 1) >> TILE_SHIFT) + 1, rows = ((size.cy - 1) >> TILE_SHIFT) + 1;
    const CSize tile{size.cx / std::max(1, columns), size.cy / std::max(1, rows)};

    uint32_t flags = first.m_nImageFlags & FADING_IMAGE ? RENDER_FADE : 0;
    if (first.m_bAreaTint) {
        const uint32_t tint = area->GetTintColor(area->GetView().m_ptViewPos, first.m_nLightMapArgument);
        if (tint != RGB_WHITE) flags |= RENDER_TINT;
        image.SetTintColor(tint == RGB_WHITE ? 0 : tint);
    }

    for (CParticleBam& spark : sparks) {
        const CPoint at{spark.m_pos.x >> FIXED, (spark.m_pos.y - spark.m_pos.z) >> FIXED};
        const CRect frame = CRect::FromSize(at - center, size);
        if (!frame.Intersects(shown)) continue;
        uint32_t sparkFlags = flags;
        if (first.m_bLightByArea) {
            const int32_t offset = area->GetHeightOffset(at, first.m_nLightMapArgument);
            image.SetTintColor(area->GetTintColor({at.x, at.y + offset}, first.m_nLightMapArgument));
            sparkFlags |= RENDER_GLOBAL_TINT;
        }
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const CRect part = CRect::FromSize({column * tile.cx, row * tile.cy}, tile);
                const CRect surface = columns * rows == 1 ? CRect::FromSize({}, size) : part;
                if (!view.FXPrep(surface, sparkFlags, at, center)) continue;
                if (!view.FXLock(surface, spark.m_nEffectFlags | LOCK_FLAGS)) continue;
                view.FXRender(&image, center.x, center.y, sparkFlags, spark.m_nRenderArgument);
                if (spark.m_bWallClipping) {
                    view.FXRenderClippingPolys(at.x, at.y, 0, columns * rows == 1 ? frame : part + frame.TopLeft(),
                                               spark.m_nClippingMode != 0, spark.m_nEffectFlags);
                }
                view.FXUnlock(spark.m_nEffectFlags);
                view.FXBltFrom(surface, at.x, at.y, center.x, center.y, sparkFlags);
            }
        }
    }
}

// ---- The burst

CSparkleClusterBam::CSparkleClusterBam(const CResRef& image, uint16_t type, uint16_t duration, int32_t speed,
                                       int32_t count, bool bounce)
    : CSparkleCluster(2, type, duration, count, static_cast<uint16_t>(speed), 10, 10),
      m_image(image),
      m_bBounce(bounce) {}

void CSparkleClusterBam::AddSpark(CPoint at, CPoint velocity, int32_t vz, uint32_t color, int32_t gravity) {
    m_sparks.emplace_back(at.x << FIXED, at.y << FIXED, m_nHeight << FIXED, velocity.x, velocity.y, vz, color, 0,
                          gravity, CParticle::CONSTANT_VELOCITY, m_image, m_bWallClipping, m_nImageFlags,
                          m_nRenderArgument, m_bBounce);
}

void CSparkleClusterBam::AddToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType) {
    CGameObject::AddToArea(area, point, height, listType);
    if (IsExplosion()) return GenerateExplosion();
    if (IsConjure()) m_nConjureCount = 0;
    const CPoint origin{IsConjure() ? point.x + 3 : point.x - 5, point.y - 5};
    Emit(m_nCount, m_nStartGravity, [&](int, int32_t gravity, int32_t vx) {
        AddSpark(origin + CPoint{RandMod(10), RandMod(10)}, {vx, 0}, 0, 0, gravity);
    });
}

void CSparkleClusterBam::GenerateExplosion() {
    const CPoint base = ExplosionVelocity(ExplosionDirection(m_pos, m_ptExplosion), m_nSpeed);
    Emit(m_nCount, m_nStartGravity, [&](int, int32_t gravity, int32_t) {
        const CPoint at{m_pos.x - 10 + 2 * RandMod(10), m_pos.y - 10 + 2 * RandMod(10)};
        const CPoint velocity{base.x + Spread(std::abs(base.x) / 4), base.y + Spread(std::abs(base.y) / 4)};
        AddSpark(at, velocity, 500 + RandMod(1001), 1, gravity);
    });
}

void CSparkleClusterBam::AIUpdate() {
    if (!m_pArea) return;
    for (auto spark = m_sparks.begin(); spark != m_sparks.end();) {
        CVidCell& image = spark->GetImage();
        image.FrameAdvance();
        const bool ended = image.IsEndOfSequence();
        if (ended) spark->m_nBounceSpeed = 0;
        if (!IsExplosion() && Rand() & 4) {
            spark->m_velocity.x = -spark->m_velocity.x;
            spark->m_velocity.y = (spark->m_velocity.y * 3) >> 2;
        }
        spark->m_pos.z = std::max(0, spark->m_pos.z + spark->m_velocity.z - spark->m_gravity);
        if (spark->m_pos.z > 0 && !ended) {
            spark->m_pos.x += spark->m_velocity.x;
            spark->m_pos.y += spark->m_velocity.y;
            spark->m_velocity.z -= spark->m_gravity;
        } else if (spark->m_nBounceSpeed > 0) {
            spark->m_velocity.z = spark->m_nBounceSpeed;
            spark->m_nBounceSpeed -= Share(spark->m_nBounceSpeed) + 10;
        } else {
            spark = m_sparks.erase(spark);
            if (EndIfEmpty(m_sparks.empty())) return;
            continue;
        }
        ++spark;
    }

    if (StillConjuring()) {
        const CPoint offset = CONJURE_OFFSETS[m_nConjureCount++ % CONJURE_OFFSETS.size()];
        Emit(m_nCount, m_nStartGravity, [&](int, int32_t gravity, int32_t vx) {
            AddSpark(m_pos + offset + CPoint{RandMod(10), RandMod(10)}, {vx, 0}, 0, 1, gravity);
        });
    }
    // A burst that has made no sparks, and will make none, goes too.
    EndIfEmpty(m_sparks.empty() && !StillConjuring());
}

void CSparkleClusterBam::Render(CGameArea* area, CVidMode*) { CParticleBam::Render(area, m_sparks); }
