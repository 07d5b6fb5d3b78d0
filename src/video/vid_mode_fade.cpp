// CVidMode: fades, flashes and the correction of the finished picture.
#include <algorithm>

#include "video/draw.h"
#include "video/vid_mode.h"

namespace {

constexpr float MAX_GAMMA = 32.0f;
// A brightness of half the byte's range is already white.
constexpr int LIFT_PER_BRIGHTNESS = 2;

void CoverScreen(DrawBlend source, DrawBlend destination, int level) {
    DrawBlendFunc(source, destination);
    DrawColor(GreyLevel(std::clamp(level, 0, 255)) | ALPHA_MASK);
    DrawQuad(CVidMode::GetScreenRect(), CVidMode::GetScreenRect());
}

}  // namespace

void CVidMode::SetFade(bool toBlack, uint32_t frames) {
    if (!toBlack) {
        m_fade = Fade::In;
    } else if (m_fade != Fade::Out) {
        if (uint8_t(frames) != 0) NUM_FADE_FRAMES = uint8_t(frames);
        m_fade = Fade::Out;
        m_fadeLevel = NUM_FADE_FRAMES;
        m_blackFrames = 0;
    }
}

void CVidMode::UpdateFade() {
    if (m_fade != Fade::In) m_fadeInHold = 0;

    if (m_fade == Fade::Out) {
        if (m_fadeLevel > 0) {
            --m_fadeLevel;
        } else if (++m_blackFrames >= NUM_FADE_HOLD_FRAMES) {
            m_fade = Fade::None;
        }
    } else if (m_fade == Fade::In) {
        if (m_fadeInHold > 0) {
            --m_fadeInHold;
        } else if (++m_fadeLevel >= NUM_FADE_FRAMES) {
            StopFade();
        }
    }
}

void CVidMode::StopFade() {
    m_fade = Fade::None;
    m_fadeLevel = NUM_FADE_FRAMES;
    m_blackFrames = 0;
    m_fadeInHold = 0;
}

void CVidMode::RenderBlack() { DrawClear(); }

void CVidMode::RenderBlackFade3d(const CRect& rect) {
    RenderFlash(0, uint8_t(255 - 255 * std::min<int>(m_fadeLevel, NUM_FADE_FRAMES) / NUM_FADE_FRAMES), rect);
}

void CVidMode::RenderFlash(uint32_t color, uint8_t alpha, const CRect& rect) {
    if (alpha != 0) FillRect3d(rect, rect, WithAlpha(color, alpha));
}

// Done by blending, so that it needs no copy of the picture and costs nothing at the usual settings.
void CVidMode::RenderCorrection() {
    const DrawStateScope scope;
    DrawColorTone(DrawTone::None);
    DrawEnable(DrawFeature::Blend);

    if (m_gamma < 1) CoverScreen(DrawBlend::Zero, DrawBlend::SrcColor, int(std::max(m_gamma, 0.0f) * 255 + 0.5f));
    // One pass can at most double the picture.
    for (float gain = std::min(m_gamma, MAX_GAMMA); gain > 1; gain /= 2) {
        CoverScreen(DrawBlend::DstColor, DrawBlend::One, int((gain - 1) * 255 + 0.5f));
    }
    if (m_brightness != 0) {
        CoverScreen(DrawBlend::One, DrawBlend::OneMinusSrcColor, m_brightness * LIFT_PER_BRIGHTNESS);
    }
}
