// The immediate-mode drawing interface. Everything on screen goes through it; it gathers what it is given into few
// OpenGL calls and owns every texture. Without a window (before CVidMode::Initialize) all of it draws nothing.
//
// Coordinates are interface units (CVidMode::SCREENWIDTH x SCREENHEIGHT), except between DrawBeginScaled and
// DrawEndScaled (world pixels) and between DrawOrtho11Begin and DrawOrtho11End (window pixels).
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "video/color.h"

struct Image;
struct SDL_Rect;

enum class DrawFeature { Blend = 0x0BE2, Texture = 0x0DE1 };
enum class DrawBlend : uint8_t {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
};
enum class DrawMode { Lines = 1, Triangles = 2, TriangleStrip = 3 };
enum class DrawFilter : uint16_t { Nearest = 0x2600, Linear = 0x2601 };
enum class DrawTone : uint8_t {
    None = 0,
    Grey = 1,
    Sepia = 2,      // the second tone
    Outline = 5,    // sprites get a soft dark edge
    Highlight = 7,  // sprites get an edge in the selection colour
};
// The colour index of a creature's marker.
enum class DrawSelectionColor : uint8_t { DarkGreen, Red, Blue, Green, White, Yellow };
// What a picture is, which chooses its shader where no tone does.
enum class DrawMaterial : uint8_t { Plain, Tile, Photo };

// State -----------------------------------------------------------------------------------------------------------

// Saves and restores features, blend factors, colour, tone, bound texture, filter, material and clip.
void DrawPushState();
void DrawPopState();

class DrawStateScope {
public:
    DrawStateScope() { DrawPushState(); }
    ~DrawStateScope() { DrawPopState(); }
    DrawStateScope(const DrawStateScope&) = delete;
    DrawStateScope& operator=(const DrawStateScope&) = delete;
};

void DrawEnable(DrawFeature feature);
void DrawDisable(DrawFeature feature);
void DrawBlendFunc(DrawBlend source, DrawBlend destination);
// Blending on, with (source alpha, one minus source alpha).
void DrawAlphaBlending();
void DrawColor(uint32_t color);
// Replaces only the alpha of the colour, by the TOP byte of `alpha`.
void DrawAlpha(uint32_t alpha);
uint32_t DrawGetColor();
void DrawColorTone(DrawTone tone);
DrawTone DrawGetColorTone();
void DrawSetSelectionColor(DrawSelectionColor index);
// How heavy DrawTone::Outline is: 0 none, 5 usual, 10 solid.
void DrawBlurAmount(float amount);
void DrawSetMaterial(DrawMaterial material);
// Nearest turns smoothing off whatever the texture asks for; Linear leaves it to the texture.
void DrawLimitFilter(DrawFilter filter);

// Coordinates -----------------------------------------------------------------------------------------------------

// Shows the rectangle `view` (the area view's zoomed rectangle) in the rectangle `screen` (interface units).
void DrawBeginScaled(const CRect& view, const CRect& screen);
void DrawEndScaled();
void DrawOrtho11Begin();
void DrawOrtho11End();

// Lengths: interface units to window pixels, and back.
float DrawTransformToScreenW(float width);
float DrawTransformToScreenH(float height);
float DrawTransformFromScreenW(float width);
float DrawTransformFromScreenH(float height);
// From the area view's units (interface units outside a scaled pass) to the window pixels of the 1:1 state.
float XScreenToZoomed(float x);
float YScreenToZoomed(float y);
// Window pixels to the unit of whichever coordinates are in force.
float DrawGetPixelScale();

// Clips everything to a rectangle in interface units.
void DrawEnableScissor(const CRect& rect);
void DrawDisableScissor();
// Narrows drawing to a rectangle in the coordinates in force, until the state is popped.
void DrawClip(const CRect& clip);

CRect MakeRect(const SDL_Rect* rect);

// Textures --------------------------------------------------------------------------------------------------------
// A handle is above 0; 0 is no texture. Handles are never used twice, so one that outlived its window is harmless.

enum class DrawFormat : uint8_t {
    Rgba,      // one packed colour a texel
    Coverage,  // one byte a texel, drawn as the alpha of the current colour: glyphs
    Yuv,       // see DrawSetYuvTexture
};

struct DrawPlane {
    const uint8_t* bytes = nullptr;
    int pitch = 0;
};

int DrawGenTexture(DrawFilter filter);
void DrawDeleteTexture(int texture);
bool DrawIsTexture(int texture);
CSize DrawGetTextureSize(int texture);
// Gives the texture its size and texels; null texels make it all zero. `pitch` is in bytes, 0 for packed rows.
void DrawSetTexture(int texture, DrawFormat format, CSize size, const void* texels, int pitch = 0);
// Fills a part that nothing has been drawn from yet, as an atlas does when it grows. It waits for drawing only when
// the texture is busy.
void DrawAppendTexture(int texture, const CRect& part, const void* texels, int pitch = 0);
// Lets DrawAppendTexture fill parts that were drawn from again: what is drawn from them so far keeps the old texels.
void DrawReuseTexture(int texture);
// Whether the driver may still be drawing from the texture. A software driver finishes that before it lets the
// texels change, so that an atlas grows on a page that is not busy.
bool DrawIsTextureBusy(int texture);
// A 4:2:0 picture in studio range. `alpha` is full size and may be null.
void DrawSetYuvTexture(int texture, CSize size, DrawPlane y, DrawPlane u, DrawPlane v, DrawPlane alpha = {});
void DrawSetTextureRepeat(int texture, bool repeat);
void DrawBindTexture(int texture);
// How many textures the tile pool may hold.
int DrawGetNumTiles();
// A texture for one tile of the pool, smoothed, which shares a page with the others while it holds a tile of
// DRAW_TILE_SIDE texels a side: a screen of such tiles is drawn in one call.
int DrawGenTileTexture();
constexpr int DRAW_TILE_SIDE = 64;

// Scratch texels, all zero, which become the bound texture (with texturing on) of the primitives that follow.
uint32_t* DrawLockSurface(int width, int height, DrawFilter filter);
int DrawSurfacePitch();  // bytes

// Primitives ------------------------------------------------------------------------------------------------------

// Textured when DrawFeature::Texture is on and a texture is bound. Each vertex takes the current colour.
void DrawBegin(DrawMode mode);
void DrawTexCoord(float u, float v);  // texels
void DrawVertex(float x, float y);
void DrawEnd();

// Never textured.
void DrawQuad(const CRect& rect, const CRect& clip);
// The part `source` (texels; swap its edges to mirror) of the bound texture, whatever DrawFeature::Texture says.
void DrawQuad(const CRect& dest, const CRect& source, const CRect& clip);
// The same with `source` in units of which the whole texture measures `size`.
void DrawQuad(const CRect& dest, const CRect& source, const CSize& size, const CRect& clip);

constexpr int MAX_TRIANGLE_CORNERS = 512;
// count / 3 untextured triangles, of the first MAX_TRIANGLE_CORNERS indices at most. Without `colors` they take the
// current colour.
void DrawTris(const uint32_t* colors, const CPoint* points, const int16_t* indices, int count, CPoint offset = {});

// Between these, quads may be drawn in any order, save that one laid on the very place of the last stays above it.
void DrawBeginSort();
void DrawEndSort();

// Frames ----------------------------------------------------------------------------------------------------------

// For CVidMode, which owns the OpenGL context.
bool DrawStartup();
void DrawShutdown();
void DrawSetViewport(CSize window, CSize screen, int scrollY);
Image DrawReadScreen();

void DrawClear();
void DrawFlip();
// Hands everything gathered so far to OpenGL.
void DrawFlush();
// Forgets the shader programs, so that shader resources mounted since are used.
void DrawReloadShaders();
bool DrawSupportsTones();

// Running totals since the window opened.
struct DrawStatistics {
    uint32_t frames = 0;
    uint32_t drawCalls = 0;
    uint32_t uploads = 0;
};
const DrawStatistics& DrawGetStatistics();
