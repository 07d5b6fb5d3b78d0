// A real window with real OpenGL and no display, for tests that look at pixels.
#pragma once

#include <gtest/gtest.h>

#include "support/environment.h"
#include "video/color.h"
#include "video/image.h"
#include "video/vid_mode.h"

// Opens a black window in which an interface unit is a pixel, unless a design size is given to scale to.
class TestScreen : public CVidMode {
public:
    explicit TestScreen(CSize size = {256, 192}, CSize designSize = {});
    ~TestScreen();

    // What has been drawn so far. Colours come without alpha: 0x00BBGGRR.
    uint32_t Pixel(int x, int y) const { return ReadScreen().At(x, y) & RGB_MASK; }
    void Fill(uint32_t color) { FillRect3d(GetScreenRect(), GetScreenRect(), color | ALPHA_MASK); }
    // The box round all pixels of another colour than the background.
    CRect PaintedBounds(uint32_t background = 0) const;
    int CountPixels(uint32_t color, int tolerance = 0) const;

private:
    CSize m_screenBefore{SCREENWIDTH, SCREENHEIGHT};
    uint8_t m_fadeFramesBefore = NUM_FADE_FRAMES;
};

// Red, green and blue each within the tolerance; alpha is not looked at.
testing::AssertionResult IsColor(uint32_t actual, uint32_t expected, int tolerance = 2);

// The same for every pixel of `expected`, laid with its corner at `corner`. Where it is transparent, `background`
// shows.
testing::AssertionResult Shows(const Image& actual, const Image& expected, CPoint corner = {}, int tolerance = 2,
                               uint32_t background = 0);

// For looking at: writes NAME.png into the folder that VANTGARD_PICTURES names, if it is set.
void KeepPicture(std::string_view name, const Image& image);
