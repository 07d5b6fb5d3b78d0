// What all images have in common: a tint, and the way render flags colour and blend them.
#pragma once

#include <cstdint>

#include "video/color.h"
#include "video/render_flags.h"

class CVidImage {
public:
    // 0x00BBGGRR; white is no tint. It shows only in draws with RENDER_TINT or RENDER_GLOBAL_TINT.
    void SetTintColor(uint32_t color) { m_tintColor = color & RGB_MASK; }
    uint32_t GetTintColor() const { return m_tintColor; }

    // What a draw with these flags multiplies the image by.
    uint32_t GetDrawTint(uint32_t flags) const;

private:
    uint32_t m_tintColor = RGB_WHITE;
};

// Sets blending, tone, filter and colour for an image drawn with these flags. Call it inside a DrawStateScope.
void DrawApplyRenderFlags(uint32_t flags, uint32_t tint = RGB_WHITE, int alpha = RENDER_OPAQUE);
