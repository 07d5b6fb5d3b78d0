// The surface on which a sprite is put together from its layers and has walls cut out of it.
//
// It only notes the steps. They are carried out when the image cache has no picture made by the same ones, so a
// figure that stands still, or goes through its frames again, costs one quad. Where the frames share a tint that
// commutes with the steps, the picture is painted untinted and the tint applied as it is drawn, so that a figure
// walking through changing light uploads nothing either.
#pragma once

#include <vector>

#include "video/frame_picture.h"

class CVidPoly;

class EffectSurface {
public:
    void Begin(CSize size);
    CRect Bounds() const { return CRect::FromSize({}, m_size); }

    // The frame's centre goes to `at`.
    bool AddFrame(FramePicture picture, CPoint at, const CRect& clip, int transparency);
    bool AddMask(FramePicture picture, CPoint at, int transparency);
    bool AddPolygon(const CVidPoly& polygon, const CRect& clip, uint32_t color, uint32_t mode);

    // `place` is where the surface goes, after any mirroring.
    void Draw(const CRect& place, const CRect& clip, uint32_t flags) const;

private:
    struct Step {
        enum class Kind { Frame, Mask, Polygon };

        Kind kind = Kind::Frame;
        CRect clip;  // of the surface; for a polygon, of the world
        CPoint corner;
        FramePicture picture;
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        uint32_t color = 0;
        uint32_t mode = 0;  // a polygon's fill mode; a mask's blend flags
    };

    Image Paint(const CRect& part, bool untinted) const;
    void PaintPolygon(const Step& step, Image& canvas, CPoint shift) const;

    CSize m_size;
    CRect m_painted;  // what the steps can have touched
    ImageKey m_key;
    ImageKey m_untintedKey;
    uint32_t m_tint = RGB_WHITE;  // of every frame, where m_tintsLate
    bool m_tintsLate = true;
    bool m_anyFrame = false;
    std::vector<Step> m_steps;
    std::vector<CPoint> m_vertices;
};
