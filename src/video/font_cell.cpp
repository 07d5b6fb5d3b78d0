// A font made of an animation's frames: character n is the first frame of sequence n - 1. The frames' centres lie on
// the base line, and a frame's width is its advance.
#include <algorithm>

#include "res/res_helper.h"
#include "video/font_face.h"
#include "video/frame_picture.h"

namespace {

constexpr int MAX_LINE_HEIGHT = 512;
constexpr char32_t MISSING_CHARACTER = '?';

class CellFont final : public Font {
public:
    explicit CellFont(std::shared_ptr<const Animation> animation) : m_animation(std::move(animation)) {
        for (size_t sequence = 0; sequence < m_animation->sequences.size(); ++sequence) {
            const BamFrame* frame = m_animation->FindFrame(sequence, 0);
            if (!frame) continue;
            m_ascent = std::max(m_ascent, frame->center.y);
            m_descent = std::max(m_descent, frame->size.cy - frame->center.y);
        }
    }

    int FixedHeight() const override { return m_ascent + m_descent; }

private:
    const BamFrame* FrameOf(char32_t code) const {
        const BamFrame* frame = m_animation->FindFrame(code - 1, 0);
        return frame ? frame : m_animation->FindFrame(MISSING_CHARACTER - 1, 0);
    }

    int Scaled(int length, int size) const { return (length * size + FixedHeight() / 2) / FixedHeight(); }

    DrawFormat Format() const override { return DrawFormat::Rgba; }

    int Advance(char32_t code, int size) const override {
        const BamFrame* frame = FrameOf(code);
        return frame ? Scaled(frame->size.cx, size) : 0;
    }

    Picture Paint(char32_t code, int size) const override {
        const BamFrame* frame = FrameOf(code);
        if (!frame) return {};
        const Image image = FramePicture{m_animation, frame}.Paint();
        const int top = m_ascent - frame->center.y;
        return {CRect{0, Scaled(top, size), Scaled(image.width, size), Scaled(top + image.height, size)}, image.Size(),
                ToBytes(ByteSpan(reinterpret_cast<const uint8_t*>(image.pixels.data()), 4 * image.pixels.size()))};
    }

    std::shared_ptr<const Animation> m_animation;
    int m_ascent = 0;
    int m_descent = 0;
};

}  // namespace

std::unique_ptr<Font> Font::FromCell(const CResRef& name) {
    const CResHelper<CResCell> holder(name);
    if (!holder.Demand()) return nullptr;
    auto font = std::make_unique<CellFont>(holder.GetRes()->GetAnimation());
    return font->FixedHeight() > 0 && font->FixedHeight() <= MAX_LINE_HEIGHT ? std::move(font) : nullptr;
}
