#include "studio.h"

#include "video/draw.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "writers/image_writers.h"

namespace {

constexpr CRect STAGE{0, 0, 100, 100};

Bytes GradientFile() {
    Image rows(32, int(std::size(DYES)));
    for (int y = 0; y < rows.height; ++y) {
        for (int x = 0; x < rows.width; ++x) rows.At(x, y) = DYES[y] | ALPHA_MASK;
    }
    return EncodeBmp(rows);
}

Bytes FigureFile(int frames) {
    Image image(8, 8, RangeInk(CVidPalette::RANGE_SKIN, 4));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) image.At(x, y) = RangeInk(CVidPalette::RANGE_METAL, 4);
    }
    const std::vector<uint16_t> sequence(size_t(frames), 0);
    return WriteBam({{{image, {0, 8}}}, std::vector(100, sequence), InkPalette()});
}

}  // namespace

Studio::Studio() {
    game.AddResource("mpalette.bmp", GradientFile());
    game.AddResource("pal32.bmp", GradientFile());
    game.Start();
    Options().m_bSpriteOutlines = false;
    view = std::make_unique<CZorbelin>();
    view->m_rectView = STAGE;
}

void Studio::Serve(std::string_view names) {
    static const Bytes file = FigureFile(FRAMES);
    for (auto name = TakeWord(names); !name.empty(); name = TakeWord(names)) dimmServiceFromMemory(name, RES_BAM, file);
}

void Studio::Serve(std::string_view stems, std::string_view endings) {
    for (const std::string_view stem : Split(stems, ' ')) {
        for (const std::string_view ending : Split(endings, ' ')) Serve(CString(stem) + ending);
    }
}

void Studio::Describe(uint16_t id, std::string_view text) {
    dimmServiceFromMemory(FormatString("%04x", id), RES_INI, Bytes(text.begin(), text.end()));
}

std::string Studio::Shown(const CGameAnimationType& animation) {
    CString names[4];
    int16_t sequence = -1, frame = 0;
    animation.GetCurrentResRef(names[0], names[1], names[2], names[3]);
    animation.GetCurrentSequenceAndFrame(sequence, frame);
    std::string text;
    for (const CString& name : names) text += name.IsEmpty() ? "" : name.str() + " ";
    return text + std::to_string(sequence);
}

int Studio::FrameOf(const CGameAnimationType& animation) {
    int16_t sequence = 0, frame = 0;
    animation.GetCurrentSequenceAndFrame(sequence, frame);
    return frame;
}

void Studio::Draw(CGameAnimationType& animation, uint32_t light, uint8_t transparency) {
    CVidMode::Current()->FillRect3d(STAGE, STAGE, ALPHA_MASK);
    AnimationDraw draw = animation.Place(FEET, 0);
    draw.flags = RENDER_TINT;
    draw.tint = light;
    draw.transparency = transparency;
    animation.Render(*view, draw);
}

uint32_t Studio::Pixel(int x, int y) const {
    const CVidMode& mode = *CVidMode::Current();
    const Image screen = mode.ReadScreen();
    const int units = mode.GetScreenRect().Width();
    return screen.At((FEET.x + x) * screen.width / units, (FEET.y + y) * screen.width / units) & RGB_MASK;
}

void Studio::ServeWhitePalette(const CResRef& name) {
    const std::vector<tagRGBQUAD> white(CVidPalette::NUM_ENTRIES, tagRGBQUAD::FromColor(RGB_WHITE));
    dimmServiceFromMemory(name, RES_BMP, WriteIndexedBmp({1, 1}, Bytes{0}, white, 8));
}
