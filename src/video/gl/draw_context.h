// The state behind the drawing interface, shared by the files that implement it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "video/draw.h"
#include "video/gl/renderer.h"

// From the units of one coordinate system to window pixels.
struct Transform {
    float scaleX = 1;
    float scaleY = 1;
    float offsetX = 0;
    float offsetY = 0;

    float X(float x) const { return x * scaleX + offsetX; }
    float Y(float y) const { return y * scaleY + offsetY; }
    CRect Apply(const CRect& rect) const;
};

// What DrawPushState saves.
struct DrawState {
    bool textured = false;
    bool blends = false;
    DrawBlend source = DrawBlend::SrcAlpha;
    DrawBlend destination = DrawBlend::OneMinusSrcAlpha;
    DrawTone tone = DrawTone::None;
    DrawMaterial material = DrawMaterial::Plain;
    DrawFilter filterLimit = DrawFilter::Linear;
    uint32_t color = OPAQUE_WHITE;
    int texture = 0;
    std::optional<CRect> clip;  // window pixels
};

struct DrawContext {
    std::unique_ptr<Renderer> renderer;  // null without a window

    DrawState state;
    std::vector<DrawState> savedStates;
    DrawSelectionColor selectionColor = DrawSelectionColor::White;
    float blurAmount = 5.0f;

    CSize window{1, 1};
    Transform interface;
    Transform pixels;
    std::optional<Transform> scaled;
    int orthoDepth = 0;
    std::optional<CRect> scissor;  // window pixels

    const Transform& CurrentTransform() const { return orthoDepth > 0 ? pixels : scaled ? *scaled : interface; }
};

extern DrawContext g_draw;

// The bound texture with its texels up to date, or null when there is nothing to fetch from.
Texture* BoundTexture();
