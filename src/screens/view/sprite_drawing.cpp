// CZorbelin: sprites, which are put together on the video mode's effect surface and hidden by the walls before them.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "res/wed.h"
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"
#include "video/frame_picture.h"
#include "video/vid_mode.h"
#include "video/vid_poly.h"

namespace {

constexpr int FAINTEST_GLOW = 65;

// Runs draw(mode), unless the screen is held black, which counts as success.
bool WhileLit(const auto& draw) {
    CVidMode* mode = CVidMode::Current();
    return mode && (mode->IsHeldBlack() || draw(*mode));
}

uint32_t ToneFlags(uint32_t flags) {
    const ViewWorld world = ViewHost::Current().World();
    if (world.timeStopGrey && !(flags & RENDER_EXEMPT_GREY)) return RENDER_GREY;
    return world.secondTone && !(flags & RENDER_EXEMPT_SEPIA) ? RENDER_SEPIA : 0;
}

uint32_t TonedTint(uint32_t tint, uint32_t flags) {
    const int level = (RedOf(tint) + GreenOf(tint) + BlueOf(tint)) / 4;
    if (flags & RENDER_GREY) return MakeColor(level, level, level);
    return flags & RENDER_SEPIA ? MakeColor(level + 21, level, std::max(0, level - 32)) : tint;
}

bool Overlaps(const WedPolygon& wall, const CRect& rect) {
    return wall.left < rect.right && wall.right >= rect.left && wall.top < rect.bottom && wall.bottom >= rect.top;
}

bool IsBehind(CPoint foot, CPoint a, CPoint b) {
    if (a.y == b.y) return foot.y < a.y;
    if (a.x == b.x) return false;
    if (a.x > b.x) std::swap(a, b);
    return (int64_t(foot.x) - a.x) * (b.y - a.y) + (int64_t(foot.y) - a.y) * (a.x - b.x) >= 0;
}

// Empty when the wall does not cover a sprite that stands at `foot` and fills `rect`.
std::span<const CPoint> CoveringOutline(const CResWED& layout, const WedPolygon& wall, CPoint foot, const CRect& rect,
                                        uint32_t flags) {
    if (wall.flags & WedPolygon::DISABLED || !Overlaps(wall, rect)) return {};
    const std::span<const CPoint> vertices = layout.GetVertices(wall);
    if (vertices.size() < 3) return {};
    if (wall.flags & WedPolygon::BASE_LINE) {
        if (flags & CZorbelin::CLIPPING_IGNORE_VERTICAL || !IsBehind(foot, vertices[0], vertices[1])) return {};
    }
    return wall.flags & WedPolygon::SEPARATE_BASE_LINE ? vertices.subspan(2) : vertices;
}

uint32_t FillMode(bool dither, uint32_t flags) {
    return (dither ? CVidPoly::FILL_DITHER : CVidPoly::FILL_SOLID) |
           (flags & RENDER_MIRROR ? CVidPoly::FILL_MIRROR : 0) |
           (flags & RENDER_MIRROR_UPDOWN ? CVidPoly::FILL_MIRROR_UPDOWN : 0);
}

// The darker the place, the stronger a light's glow. 0 when it is too faint to show.
uint32_t GlowColor(uint32_t light, uint32_t tint, uint32_t globalTint) {
    const auto channel = [&](int (*of)(uint32_t)) {
        const int surroundings = globalTint == RGB_WHITE ? of(tint) : of(tint) * of(globalTint) / 256;
        const int glow = std::min(255, of(light) + 127 - surroundings / 2);
        return glow < FAINTEST_GLOW ? 0 : glow;
    };
    return light & RGB_MASK ? MakeColor(channel(RedOf), channel(GreenOf), channel(BlueOf)) : 0;
}

}  // namespace

bool CZorbelin::FXPrep(const CRect& rect, uint32_t flags, CPoint pos, CPoint center) {
    CVidMode* mode = CVidMode::Current();
    if (!mode) return false;
    return flags & FXPREP_COPYFROMBACK ? mode->FXPrep(rect, flags, WorldToRendered(pos), center)
                                       : mode->FXPrep(rect, flags);
}

bool CZorbelin::FXLock(const CRect& rect, uint32_t flags) {
    return CVidMode::Current() && CVidMode::Current()->FXLock(rect, flags);
}

bool CZorbelin::FXUnlock(uint32_t flags, const CRect* rect, CPoint point) {
    return CVidMode::Current() && CVidMode::Current()->FXUnlock(flags, rect, point);
}

bool CZorbelin::FXLockPrepForLighting(const CRect& rect, CPoint pos, CPoint center, CSize size, uint32_t light,
                                      uint32_t tint, uint32_t flags) {
    const CVidMode* mode = CVidMode::Current();
    if (const uint32_t glow = mode ? GlowColor(light, tint, mode->GetGlobalTintColor()) : 0) {
        // Each frame is five pixels wider than the one before it.
        RenderGlow(pos, (size.cx - 3) / 5, glow, flags | RENDER_BLEND_GLOW);
    }
    return FXPrep(rect, flags | FXPREP_COPYFROMBACK, pos, center) && FXLock(rect, flags | FXPREP_COPYFROMBACK);
}

void CZorbelin::RenderGlow(CPoint pos, int frame, uint32_t color, uint32_t flags) {
    m_cellGlow.FrameSet(frame);
    m_cellGlow.SetTintColor(color);
    CPoint center;
    CSize size;
    if (!m_cellGlow.GetCurrentCenterPoint(center) || !m_cellGlow.GetCurrentFrameSize(size)) return;
    const CRect rect = CRect::FromSize({}, size);
    if (!FXPrep(rect, flags, pos, center) || !FXLock(rect, flags)) return;
    FXRender(&m_cellGlow, center.x, center.y, flags, 0);
    FXRenderClippingPolys(pos.x, pos.y, 0, rect + (pos - MirroredPoint(center, size, flags)), false, flags);
    FXUnlock(flags);
    FXBltFrom(rect, pos.x, pos.y, center.x, center.y, flags);
}

bool CZorbelin::FXRender(CVidCell* cell, int x, int y, uint32_t flags, int transparency) {
    return cell && WhileLit([&](CVidMode& mode) {
               flags |= ToneFlags(flags);
               if (flags & RENDER_GLOBAL_TINT) return mode.FXRender(cell, x, y, flags, transparency);

               const uint32_t tint = IsCampaignMode() && !(flags & RENDER_TINT) ? RGB_WHITE : cell->GetTintColor();
               if (flags & (RENDER_GREY | RENDER_SEPIA)) flags |= RENDER_TINT;
               cell->SetTintColor(TonedTint(tint, flags));
               const bool drawn = mode.FXRender(cell, x, y, flags, transparency);
               cell->SetTintColor(tint);
               return drawn;
           });
}

bool CZorbelin::FXRenderAlpha(CVidCell* cell, int x, int y, uint32_t flags, int transparency) {
    return WhileLit([&](CVidMode& mode) { return mode.FXRenderAlpha(cell, x, y, flags, transparency); });
}

bool CZorbelin::FXRenderClippingPolys(int x, int y, int z, const CRect& rect, bool dither, uint32_t flags) {
    return m_bWallPolys && WhileLit([&](CVidMode& mode) {
               const WedLayerHeader* base = m_pResWED ? m_pResWED->GetLayerHeader(0) : nullptr;
               if (!base) return false;
               // Walls are looked for where the sprite shows, which for one in the air is not where it stands.
               const CRect shown = rect + CPoint{0, z};
               constexpr CSize GROUP = WedWallGroup::SIZE;
               const CSize grid = CResWED::GetWallGrid(*base);
               const CRect groups = CRect{shown.left / GROUP.cx, shown.top / GROUP.cy, shown.right / GROUP.cx + 1,
                                          shown.bottom / GROUP.cy + 1}
                                        .Intersection(CRect::FromSize({}, grid));
               bool covered = false;
               CVidPoly polygon;
               for (int row = groups.top; row < groups.bottom; ++row) {
                   for (int column = groups.left; column < groups.right; ++column) {
                       for (const uint16_t wall : m_pResWED->GetScreenPolyData(size_t(row * grid.cx + column))) {
                           const auto outline =
                               CoveringOutline(*m_pResWED, m_pResWED->GetPolygon(wall), {x, y}, shown, flags);
                           if (outline.empty()) continue;
                           polygon.SetPoly(outline.data(), int(outline.size()));
                           mode.FXRenderPoly(&polygon, shown, 0, FillMode(dither, flags));
                           covered = true;
                       }
                   }
               }
               return covered;
           });
}

bool CZorbelin::FXBltFrom(const CRect& rect, int x, int y, int centerX, int centerY, uint32_t flags) {
    return FXBltFromClipped(rect, x, y, centerX, centerY, flags, CRect::FromSize({}, rect.Size()));
}

bool CZorbelin::FXBltFromClipped(const CRect& rect, int x, int y, int centerX, int centerY, uint32_t flags,
                                 const CRect& clip) {
    const CPoint place = WorldToRendered({x, y});
    const CRect screenClip = clip + (place - MirroredPoint({centerX, centerY}, rect.Size(), flags));
    return WhileLit([&](CVidMode& mode) {
        return mode.FXBltToBack(rect, place.x, place.y, centerX, centerY, screenClip.Intersection(m_rectView), flags);
    });
}
