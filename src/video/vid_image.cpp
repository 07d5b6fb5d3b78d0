#include "video/vid_image.h"

#include <algorithm>

#include "video/draw.h"
#include "video/vid_mode.h"

uint32_t CVidImage::GetDrawTint(uint32_t flags) const {
    const CVidMode* mode = CVidMode::Current();
    if (flags & RENDER_GLOBAL_TINT && mode) return TintColor(m_tintColor, mode->GetGlobalTintColor());
    return flags & (RENDER_TINT | RENDER_GLOBAL_TINT) ? m_tintColor : RGB_WHITE;
}

void DrawApplyRenderFlags(uint32_t flags, uint32_t tint, int alpha) {
    alpha = alpha < 0 ? 255 : std::min(alpha, 255);
    const bool brightest = flags & RENDER_BLEND_BRIGHTEST;
    const bool glow = flags & RENDER_BLEND_GLOW;

    DrawAlphaBlending();
    if (brightest || glow) {
        DrawBlendFunc(!glow       ? DrawBlend::OneMinusDstColor
                      : brightest ? DrawBlend::SrcColor
                                  : DrawBlend::DstColor,
                      DrawBlend::One);
        // These blends never look at alpha.
        tint = TintColor(tint, GreyLevel(alpha));
    }
    DrawColor(WithAlpha(tint, alpha));

    if (flags & RENDER_GREY) {
        DrawColorTone(DrawTone::Grey);
    } else if (flags & RENDER_SEPIA) {
        DrawColorTone(DrawTone::Sepia);
    }
    DrawLimitFilter(flags & RENDER_NEAREST ? DrawFilter::Nearest : DrawFilter::Linear);
}
