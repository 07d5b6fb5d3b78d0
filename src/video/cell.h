// The animation image: a BAM file, a place in one of its sequences, and the colours it is drawn in.
#pragma once

#include <memory>
#include <vector>

#include "res/res_helper.h"
#include "video/palette.h"
#include "video/res_cell.h"
#include "video/vid_image.h"

struct FramePicture;

// Without an animation a cell measures 0 and draws nothing.
class CVidCell : public CVidImage, public CResHelper<CResCell> {
public:
    CVidCell() = default;
    explicit CVidCell(const CResRef& name) : CResHelper(name) {}
    CVidCell(const CVidCell&) = default;
    CVidCell& operator=(const CVidCell&) = default;
    virtual ~CVidCell() = default;

    // Sequences and frames. None of the setters checks its number, and each answers true.

    bool SequenceSet(uint16_t sequence) {
        m_nCurrentSequence = sequence;
        return true;
    }
    bool FrameSet(int frame) {
        m_nCurrentFrame = static_cast<int16_t>(frame);
        return true;
    }
    virtual bool FrameAdvance() { return FrameSet(m_nCurrentFrame + 1); }
    // The frame that is shown. One past the end wraps round, or holds unless m_bLoops; -1 is the last. Drawing makes
    // m_nCurrentFrame this number.
    int GetCurrentFrame() const;
    // True on the last frame and in an empty sequence; false where there is no such sequence.
    bool IsEndOfSequence() const;
    bool IsEndOfTwitchSequence() const { return IsEndOfSequence(); }

    int GetNumberSequences() const;
    int GetSequenceLength(uint16_t sequence) const;
    // The flags of these three are taken and not used.
    bool GetCurrentCenterPoint(CPoint& center, int /*flag*/ = 0) const;
    bool GetCurrentFrameSize(CSize& size, int /*flag*/ = 0) const {
        return GetFrameSize(m_nCurrentSequence, GetCurrentFrame(), size);
    }
    bool GetFrameSize(int sequence, int frame, CSize& size, int /*flag*/ = 0) const;

    // Colours

    // Shares the palette, so that later changes of it show.
    void SetPalette(const CVidPalette& palette) { m_palette = palette.Share(), m_sharesPalette = true; }
    // Copies the colours. Null goes back to the animation's own.
    void SetPalette(const tagRGBQUAD* colors, int count, uint16_t type = CVidPalette::TYPE_RESOURCE);
    // Loads the animation. The colours themselves are worked out by the draw that first needs them.
    bool RealizePalette(uint32_t /*flags*/ = 0) const { return Demand() != nullptr; }

    // `kind` is one of PaletteAffect's. A new affect replaces one of its kind on the same range.
    void AddRangeAffect(uint16_t kind, uint16_t range, uint32_t color, uint8_t periodLength);
    void DeleteRangeAffects(uint16_t range) { DeleteAffects(range); }
    void AddResPaletteAffect(uint16_t kind, uint32_t color, uint8_t periodLength);
    void DeleteResPaletteAffect() { DeleteAffects(PaletteAffect::WHOLE_PALETTE); }
    // Cells with the same offset (not 0) pulse in step, whatever their palettes.
    void SetAUCounter(uint32_t offset) { m_pulseOffset = offset; }
    void SuppressTint(int range) { m_nSuppressedTints |= RangeBit(range); }
    void UnsuppressTint(int range) { m_nSuppressedTints &= ~RangeBit(range); }

    // Drawing

    // The frame with its centre at (x, y); with RENDER_SCALED, stretched over `clip` instead. While the effect surface
    // is locked it is drawn there, and the last argument is then a transparency, as for CVidMode::FXRender.
    virtual bool Render(int x, int y, const CRect& clip, uint32_t flags = 0, int alpha = RENDER_OPAQUE);
    // The frame's corner goes to (x, y) less its centre. With RENDER_SCALED it takes the SIZE of `dest` from there.
    bool Render3d(int x, int y, const CRect& dest, const CRect& clip, uint32_t flags = 0, int alpha = RENDER_OPAQUE);
    // The frame stretched over `dest`, wherever its centre is.
    bool RenderScaled(const CRect& dest, const CRect& clip, uint32_t flags = 0, int alpha = RENDER_OPAQUE);

    // The current frame as a draw with these flags would show it.
    virtual FramePicture GetPicture(uint32_t flags);

    uint16_t m_nCurrentSequence = 0;
    int16_t m_nCurrentFrame = 0;
    uint8_t m_nSuppressedTints = 0;  // a bit for each range that the tint leaves alone
    bool m_bDrawShadow = true;
    bool m_bOutline = false;  // the rim is picked out, as on a highlighted pile
    bool m_bLoops = true;

protected:
    const Animation* GetAnimation() const;

    std::shared_ptr<CVidPalette::Table> m_palette;

private:
    static uint8_t RangeBit(int range) { return range >= 0 && range < 8 ? uint8_t(1 << range) : 0; }
    void AddAffect(const PaletteAffect& affect);
    void DeleteAffects(int range);
    uint32_t GetPulseStep();

    std::vector<PaletteAffect> m_affects;
    bool m_sharesPalette = false;
    uint32_t m_pulseOffset = 0;  // 0: a shared palette's, or one yet to be picked
};

// A cell whose colours are the more transparent the darker they are.
class CVidCellFade : public CVidCell {
public:
    using CVidCell::CVidCell;

    // Measures the palette; given both limits, goes by those instead, so that several cells can share one scale.
    // With `flag` 0 the animation is loaded first; otherwise only one already loaded is measured. A cell that was
    // never asked measures itself when it is first drawn.
    void ComputeTransparencyTable(int flag = 0, const int* maximum = nullptr, const int* minimum = nullptr);
    int GetMaxBrightness() const { return m_maxBrightness; }
    int GetMinBrightness() const { return m_minBrightness; }

    FramePicture GetPicture(uint32_t flags) override;

private:
    int m_maxBrightness = 255;
    int m_minBrightness = 0;
    bool m_measured = false;
};

// A PLT picture, such as a paper doll, in the colours of a range palette.
class CVidPLT : public CVidImage, public CResHelper<CResPLT> {
public:
    CVidPLT() = default;
    explicit CVidPLT(const CResRef& name) : CResHelper(name) {}

    bool GetSize(CSize& size) const;
    bool Render(const CRect& dest, const CRect& clip, const CVidPalette& palette, uint32_t flags = 0) const;
};
