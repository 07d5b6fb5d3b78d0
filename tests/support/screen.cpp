#include "support/screen.h"

#include <cstdlib>

#include "foundation/files.h"

namespace {

bool IsNear(uint32_t a, uint32_t b, int tolerance) {
    return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
           std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

CString Describe(uint32_t color) { return FormatString("(%d, %d, %d)", RedOf(color), GreenOf(color), BlueOf(color)); }

}  // namespace

TestScreen::TestScreen(CSize size, CSize designSize) {
    const LogCapture log;
    const bool opened = Initialize({.size = size, .hidden = true, .designSize = designSize, .scaleInterface = true});
    if (!opened) ADD_FAILURE() << "no window: " << testing::PrintToString(log.Lines());
}

TestScreen::~TestScreen() {
    SCREENWIDTH = uint16_t(m_screenBefore.cx);
    SCREENHEIGHT = uint16_t(m_screenBefore.cy);
    NUM_FADE_FRAMES = m_fadeFramesBefore;
}

CRect TestScreen::PaintedBounds(uint32_t background) const {
    const Image screen = ReadScreen();
    CRect bounds;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if ((screen.At(x, y) ^ background) & RGB_MASK) bounds = bounds.Union({x, y, x + 1, y + 1});
        }
    }
    return bounds;
}

int TestScreen::CountPixels(uint32_t color, int tolerance) const {
    const Image screen = ReadScreen();
    return int(std::count_if(screen.pixels.begin(), screen.pixels.end(),
                             [&](uint32_t pixel) { return IsNear(pixel, color, tolerance); }));
}

testing::AssertionResult IsColor(uint32_t actual, uint32_t expected, int tolerance) {
    if (IsNear(actual, expected, tolerance)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Describe(actual).View() << " is not " << Describe(expected).View();
}

testing::AssertionResult Shows(const Image& actual, const Image& expected, CPoint corner, int tolerance,
                               uint32_t background) {
    if ((expected.Bounds() + corner).Intersection(actual.Bounds()).Size() != expected.Size()) {
        return testing::AssertionFailure() << "the picture does not fit";
    }
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const uint32_t shown = actual.At(corner.x + x, corner.y + y);
            const uint32_t wanted = BlendOver(expected.At(x, y), background | ALPHA_MASK);
            if (!IsNear(shown, wanted, tolerance)) return IsColor(shown, wanted, tolerance) << " at " << x << ", " << y;
        }
    }
    return testing::AssertionSuccess();
}

void KeepPicture(std::string_view name, const Image& image) {
    if (const char* folder = std::getenv("VANTGARD_PICTURES")) {
        EXPECT_TRUE(WriteFile(JoinPath(folder, name) + ".png", EncodePng(image)));
    }
}
