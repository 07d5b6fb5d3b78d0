// The drawing interface: quads, triangles and lines, all of which reach the back end as triangles.
#include <algorithm>
#include <cmath>
#include <span>

#include "video/draw.h"
#include "video/gl/draw_context.h"

namespace {

// In the order of DrawSelectionColor.
constexpr uint32_t SELECTION_COLORS[] = {0x008000, 0x2000FF, 0xFFFF40, 0x00FA00, 0xFFFFFF, 0x00FFFF};
constexpr float SOLID_BLUR_AMOUNT = 10.0f;

// Between DrawBegin and DrawEnd; in window pixels and texels.
struct OpenPrimitive {
    DrawMode mode = DrawMode::Triangles;
    float u = 0;
    float v = 0;
    std::vector<Vertex> corners;
    std::vector<Vertex> triangles;
};
OpenPrimitive g_open;

uint32_t Toned(uint32_t color) {
    const DrawTone tone = g_draw.state.tone;
    return tone == DrawTone::Grey ? GreyColor(color) : tone == DrawTone::Sepia ? SepiaColor(color) : color;
}

void ChooseProgram(BatchState& batch) {
    const DrawState& state = g_draw.state;
    const bool greys = state.tone == DrawTone::Grey || state.tone == DrawTone::Sepia;
    const DrawFormat format = batch.texture->format;

    if (format == DrawFormat::Coverage) {
        batch.program = Program::Font;
    } else if (greys) {
        batch.program = format == DrawFormat::Yuv ? Program::YuvGrey : Program::Tone;
        batch.toneColor = (state.tone == DrawTone::Sepia ? SEPIA_TINT : RGB_WHITE) | ALPHA_MASK;
    } else if (format == DrawFormat::Yuv) {
        batch.program = Program::Yuv;
    } else if (state.tone == DrawTone::Highlight) {
        const size_t index = std::min(size_t(g_draw.selectionColor), std::size(SELECTION_COLORS) - 1);
        batch.program = Program::Highlight;
        batch.toneColor = SELECTION_COLORS[index] | ALPHA_MASK;
    } else if (state.tone == DrawTone::Outline && g_draw.blurAmount > 0) {
        batch.program = Program::Outline;
        batch.toneColor = WithAlpha(0, int(255 * std::min(g_draw.blurAmount / SOLID_BLUR_AMOUNT, 1.0f)));
    } else if (state.material == DrawMaterial::Photo && batch.filter == DrawFilter::Linear) {
        batch.program = Program::Photo;
    } else {
        batch.program = state.material == DrawMaterial::Tile ? Program::Tile : Program::Plain;
    }
}

// Smoothing and blending are the dear parts of a fragment, so both are dropped where they would change nothing:
// `exact` says that texels fall on pixels, `solid` that every vertex is opaque.
BatchState CurrentBatch(Texture* texture, bool exact, bool solid) {
    const DrawState& state = g_draw.state;
    BatchState batch;
    if (texture) {
        batch.texture = texture;
        batch.filter = exact || state.filterLimit == DrawFilter::Nearest ? DrawFilter::Nearest : texture->filter;
        ChooseProgram(batch);
        batch.texture = &texture->Drawn();
        if (texture->page && g_draw.renderer) g_draw.renderer->NoteTileDrawn(*texture);
    }

    const bool byAlpha = state.source == DrawBlend::SrcAlpha && state.destination == DrawBlend::OneMinusSrcAlpha;
    if (state.blends && !(byAlpha && solid && (!texture || texture->opaque))) {
        batch.source = state.source;
        batch.destination = state.destination;
    }

    batch.scissor = CRect{0, 0, g_draw.window.cx, g_draw.window.cy};
    if (g_draw.scissor) batch.scissor = batch.scissor.Intersection(*g_draw.scissor);
    if (state.clip) batch.scissor = batch.scissor.Intersection(*state.clip);
    return batch;
}

// Takes vertices in window pixels and texels, and leaves them as OpenGL wants them.
void Emit(const BatchState& batch, std::span<Vertex> vertices) {
    if (batch.scissor.IsRectEmpty()) return;
    const float toClipX = 2.0f / float(g_draw.window.cx);
    const float toClipY = -2.0f / float(g_draw.window.cy);
    const CSize texels = batch.texture ? batch.texture->Size() : CSize{1, 1};
    const float toU = 1.0f / float(texels.cx);
    const float toV = 1.0f / float(texels.cy);
    const bool tonesColor = batch.program == Program::Solid || batch.program == Program::Font;
    for (Vertex& vertex : vertices) {
        vertex = {vertex.x * toClipX - 1, vertex.y * toClipY + 1, vertex.u * toU, vertex.v * toV,
                  tonesColor ? Toned(vertex.color) : vertex.color};
    }
    g_draw.renderer->AddTriangles(batch, vertices.data(), vertices.size());
}

struct Area {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

bool FallsOnPixels(float from, float to, float texelFrom, float texelTo) {
    constexpr float SLACK = 0.01f;
    const auto isWhole = [](float value) { return std::abs(value - float(int(value))) < SLACK; };
    return std::abs(to - from - std::abs(texelTo - texelFrom)) < SLACK && isWhole(from) && isWhole(texelFrom);
}

void EmitQuad(const CRect& shown, Texture* texture, Area texels) {
    const Transform& transform = g_draw.CurrentTransform();
    const Area at{transform.X(float(shown.left)), transform.Y(float(shown.top)), transform.X(float(shown.right)),
                  transform.Y(float(shown.bottom))};
    const bool exact = FallsOnPixels(at.left, at.right, texels.left, texels.right) &&
                       FallsOnPixels(at.top, at.bottom, texels.top, texels.bottom);
    if (!exact && g_draw.state.material == DrawMaterial::Tile) {
        // Smoothing must not reach the tile's neighbours on its page, or seams show.
        texels = {texels.left + 0.5f, texels.top + 0.5f, texels.right - 0.5f, texels.bottom - 0.5f};
    }
    if (texture && texture->page) {
        const CPoint origin = texture->origin;
        texels = {texels.left + float(origin.x), texels.top + float(origin.y), texels.right + float(origin.x),
                  texels.bottom + float(origin.y)};
    }

    const uint32_t color = g_draw.state.color;
    const Vertex topLeft{at.left, at.top, texels.left, texels.top, color};
    const Vertex topRight{at.right, at.top, texels.right, texels.top, color};
    const Vertex bottomLeft{at.left, at.bottom, texels.left, texels.bottom, color};
    const Vertex bottomRight{at.right, at.bottom, texels.right, texels.bottom, color};
    Vertex vertices[] = {topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight};
    Emit(CurrentBatch(texture, exact, AlphaOf(color) == 255), vertices);
}

void EmitTexturedQuad(Texture& texture, const CRect& dest, const Area& source, const CRect& clip) {
    const CRect shown = dest.Intersection(clip);
    if (shown.IsRectEmpty()) return;
    const float perX = (source.right - source.left) / float(dest.Width());
    const float perY = (source.bottom - source.top) / float(dest.Height());
    EmitQuad(shown, &texture,
             {source.left + float(shown.left - dest.left) * perX, source.top + float(shown.top - dest.top) * perY,
              source.left + float(shown.right - dest.left) * perX, source.top + float(shown.bottom - dest.top) * perY});
}

// One unit thick but never under a pixel, through the middles of the units at its ends and covering both.
void AddLine(Vertex from, Vertex to, std::vector<Vertex>& triangles) {
    const float half = std::max(g_draw.CurrentTransform().scaleY, 1.0f) / 2;
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    const float alongX = length > 0 ? (to.x - from.x) / length * half : half;
    const float alongY = length > 0 ? (to.y - from.y) / length * half : 0;
    const auto corner = [&](Vertex end, float along, float across) {
        end.x += half + alongX * along - alongY * across;
        end.y += half + alongY * along + alongX * across;
        return end;
    };
    triangles.insert(triangles.end(), {corner(from, -1, -1), corner(from, -1, 1), corner(to, 1, -1), corner(to, 1, -1),
                                       corner(from, -1, 1), corner(to, 1, 1)});
}

void ClosePrimitive(Texture* texture) {
    const std::vector<Vertex>& corners = g_open.corners;
    std::vector<Vertex>& triangles = g_open.triangles;
    triangles.clear();
    if (g_open.mode == DrawMode::Lines) {
        for (size_t i = 0; i + 1 < corners.size(); i += 2) AddLine(corners[i], corners[i + 1], triangles);
    } else {
        const size_t step = g_open.mode == DrawMode::TriangleStrip ? 1 : 3;
        for (size_t i = 0; i + 2 < corners.size(); i += step) {
            triangles.insert(triangles.end(), {corners[i], corners[i + 1], corners[i + 2]});
        }
    }
    g_open.corners.clear();
    if (texture && texture->page) {
        for (Vertex& corner : triangles) {
            corner.u += float(texture->origin.x);
            corner.v += float(texture->origin.y);
        }
    }
    if (g_draw.renderer) Emit(CurrentBatch(texture, false, false), triangles);
}

void AddCorner(float x, float y, uint32_t color) {
    const Transform& transform = g_draw.CurrentTransform();
    g_open.corners.push_back({transform.X(x), transform.Y(y), g_open.u, g_open.v, color});
}

}  // namespace

void DrawBegin(DrawMode mode) {
    g_open.mode = mode;
    g_open.corners.clear();
}

void DrawTexCoord(float u, float v) {
    g_open.u = u;
    g_open.v = v;
}

void DrawVertex(float x, float y) { AddCorner(x, y, g_draw.state.color); }

void DrawEnd() { ClosePrimitive(g_draw.state.textured ? BoundTexture() : nullptr); }

void DrawTris(const uint32_t* colors, const CPoint* points, const int16_t* indices, int count, CPoint offset) {
    if (!points || !indices) return;
    count = std::clamp(count, 0, MAX_TRIANGLE_CORNERS);
    count -= count % 3;
    DrawBegin(DrawMode::Triangles);
    for (int i = 0; i < count; ++i) {
        const CPoint& point = points[indices[i]];
        AddCorner(float(point.x + offset.x), float(point.y + offset.y),
                  colors ? colors[indices[i]] : g_draw.state.color);
    }
    ClosePrimitive(nullptr);
}

void DrawQuad(const CRect& rect, const CRect& clip) {
    const CRect shown = rect.Intersection(clip);
    if (g_draw.renderer && !shown.IsRectEmpty()) EmitQuad(shown, nullptr, {});
}

void DrawQuad(const CRect& dest, const CRect& source, const CRect& clip) {
    if (Texture* texture = BoundTexture()) {
        EmitTexturedQuad(*texture, dest,
                         {float(source.left), float(source.top), float(source.right), float(source.bottom)}, clip);
    }
}

void DrawQuad(const CRect& dest, const CRect& source, const CSize& size, const CRect& clip) {
    Texture* texture = BoundTexture();
    if (!texture || size.cx <= 0 || size.cy <= 0) return;
    const float x = float(texture->Size().cx) / float(size.cx);
    const float y = float(texture->Size().cy) / float(size.cy);
    EmitTexturedQuad(*texture, dest,
                     {float(source.left) * x, float(source.top) * y, float(source.right) * x, float(source.bottom) * y},
                     clip);
}
