#include "video/cell.h"

#include <algorithm>

#include "foundation/random.h"
#include "video/draw.h"
#include "video/effect_surface.h"
#include "video/frame_picture.h"
#include "video/vid_mode.h"

const Animation* CVidCell::GetAnimation() const { return Demand() ? GetRes()->GetAnimation().get() : nullptr; }

int CVidCell::GetNumberSequences() const {
    const Animation* animation = GetAnimation();
    return animation ? int(animation->sequences.size()) : 0;
}

int CVidCell::GetSequenceLength(uint16_t sequence) const {
    const Animation* animation = GetAnimation();
    return animation ? animation->SequenceLength(sequence) : 0;
}

int CVidCell::GetCurrentFrame() const {
    const int length = GetSequenceLength(m_nCurrentSequence);
    if (length == 0) return m_nCurrentFrame;
    if (m_nCurrentFrame >= length && !m_bLoops) return length - 1;
    return (m_nCurrentFrame % length + length) % length;
}

bool CVidCell::IsEndOfSequence() const {
    if (m_nCurrentSequence >= GetNumberSequences()) return false;
    const int length = GetSequenceLength(m_nCurrentSequence);
    return length == 0 || GetCurrentFrame() == length - 1;
}

bool CVidCell::GetCurrentCenterPoint(CPoint& center, int) const {
    const Animation* animation = GetAnimation();
    const BamFrame* frame = animation ? animation->FindFrame(m_nCurrentSequence, GetCurrentFrame()) : nullptr;
    center = frame ? frame->center : CPoint();
    return frame != nullptr;
}

bool CVidCell::GetFrameSize(int sequence, int frameNumber, CSize& size, int) const {
    const Animation* animation = GetAnimation();
    const BamFrame* frame = animation ? animation->FindFrame(size_t(sequence), frameNumber) : nullptr;
    size = frame ? frame->size : CSize();
    return frame != nullptr;
}

void CVidCell::SetPalette(const tagRGBQUAD* colors, int count, uint16_t type) {
    m_sharesPalette = false;
    if (!colors) return m_palette.reset();
    // Callers give the same colours before every draw, so a table that nobody else holds is used again.
    if (m_palette.use_count() != 1) m_palette = std::make_shared<CVidPalette::Table>();
    m_palette->Assign(colors, count, type);
}

void CVidCell::AddRangeAffect(uint16_t kind, uint16_t range, uint32_t color, uint8_t periodLength) {
    AddAffect({kind, range, color & RGB_MASK, periodLength});
}

void CVidCell::AddResPaletteAffect(uint16_t kind, uint32_t color, uint8_t periodLength) {
    AddAffect({kind, PaletteAffect::WHOLE_PALETTE, color & RGB_MASK, periodLength});
}

void CVidCell::AddAffect(const PaletteAffect& affect) {
    std::erase_if(m_affects,
                  [&](const PaletteAffect& old) { return old.kind == affect.kind && old.range == affect.range; });
    m_affects.push_back(affect);
}

void CVidCell::DeleteAffects(int range) {
    std::erase_if(m_affects, [&](const PaletteAffect& affect) { return affect.range == range; });
}

// The offset keeps a crowd from pulsing in step. The cells of one figure share it through their palette.
uint32_t CVidCell::GetPulseStep() {
    const bool shared = m_sharesPalette && m_pulseOffset == 0;
    uint32_t& offset = shared ? m_palette->animationOffset : m_pulseOffset;
    if (offset == 0) offset = uint32_t(Rand()) + 1;
    return DrawGetStatistics().frames + offset;
}

FramePicture CVidCell::GetPicture(uint32_t flags) {
    FramePicture picture;
    if (!Demand()) return picture;
    FrameSet(GetCurrentFrame());
    picture.animation = GetRes()->GetAnimation();
    picture.frame = picture.animation->FindFrame(m_nCurrentSequence, m_nCurrentFrame);
    picture.palette = m_palette;
    picture.flags = flags;
    picture.tint = GetDrawTint(flags);
    picture.untintedRanges = m_nSuppressedTints;
    picture.shadow = m_bDrawShadow;
    picture.outlined = m_bOutline;
    for (const PaletteAffect& affect : m_affects) {
        picture.affects.push_back(affect.Pulses() ? affect.At(GetPulseStep()) : affect);
    }
    return picture;
}

bool CVidCell::Render(int x, int y, const CRect& clip, uint32_t flags, int alpha) {
    const CVidMode* mode = CVidMode::Current();
    if (EffectSurface* surface = mode ? mode->GetLockedSurface() : nullptr) {
        return surface->AddFrame(GetPicture(flags), {x, y}, clip, alpha);
    }
    return flags & RENDER_SCALED ? RenderScaled(clip, clip, flags, alpha) : Render3d(x, y, clip, clip, flags, alpha);
}

bool CVidCell::Render3d(int x, int y, const CRect& dest, const CRect& clip, uint32_t flags, int alpha) {
    const FramePicture picture = GetPicture(flags);
    if (!picture) return false;
    const CSize size = flags & RENDER_SCALED ? dest.Size() : picture.frame->size;
    picture.Draw(CRect::FromSize(CPoint{x, y} - MirroredPoint(picture.frame->center, size, flags), size), clip, alpha);
    return true;
}

bool CVidCell::RenderScaled(const CRect& dest, const CRect& clip, uint32_t flags, int alpha) {
    const FramePicture picture = GetPicture(flags);
    if (picture) picture.Draw(dest, clip, alpha);
    return bool(picture);
}

void CVidCellFade::ComputeTransparencyTable(int flag, const int* maximum, const int* minimum) {
    m_measured = true;
    if (maximum && minimum) {
        m_maxBrightness = std::clamp(*maximum, 0, 255);
        m_minBrightness = std::clamp(*minimum, 0, 255);
        return;
    }

    int darkest = 255;
    int brightest = 0;
    const Animation* animation = flag == 0 ? GetAnimation() : GetRes() ? GetRes()->GetAnimation().get() : nullptr;
    if (animation) {
        for (const tagRGBQUAD& entry : m_palette ? m_palette->entries : animation->palette) {
            const uint32_t color = entry.ToColor() & RGB_MASK;
            if (color == 0 || color == COLOR_KEY) continue;
            darkest = std::min(darkest, BrightnessOf(color));
            brightest = std::max(brightest, BrightnessOf(color));
        }
    }
    // Frames without a palette may hold any colour.
    std::tie(m_minBrightness, m_maxBrightness) = std::minmax(darkest, brightest);
}

FramePicture CVidCellFade::GetPicture(uint32_t flags) {
    FramePicture picture = CVidCell::GetPicture(flags);
    if (picture && !m_measured) ComputeTransparencyTable();
    picture.fade = {m_minBrightness, m_maxBrightness};
    return picture;
}

bool CVidPLT::GetSize(CSize& size) const {
    const bool loaded = Demand() != nullptr;
    size = loaded ? GetRes()->GetAnimation()->frames.front().size : CSize();
    return loaded;
}

bool CVidPLT::Render(const CRect& dest, const CRect& clip, const CVidPalette& palette, uint32_t flags) const {
    if (!Demand()) return false;
    const std::shared_ptr<const Animation>& animation = GetRes()->GetAnimation();
    const FramePicture picture{animation, &animation->frames.front(), palette.Share(), flags, GetDrawTint(flags)};
    picture.Draw(dest, clip, RENDER_OPAQUE);
    return true;
}
