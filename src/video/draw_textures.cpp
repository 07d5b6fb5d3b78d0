// The drawing interface: textures and the scratch surface.
#include <algorithm>

#include "video/draw.h"
#include "video/gl/draw_context.h"
#include "video/image.h"

namespace {

constexpr int TILE_TEXTURES = 128;

struct ScratchSurface {
    Image image;
    int texture = 0;
    bool uploaded = false;
};
ScratchSurface g_scratch;

Texture* Find(int handle) { return g_draw.renderer ? g_draw.renderer->FindTexture(handle) : nullptr; }

bool IsOpaque(CSize size, const void* texels, int pitch) {
    const auto* row = static_cast<const uint8_t*>(texels);
    for (int y = 0; y < size.cy; ++y, row += pitch != 0 ? pitch : size.cx * 4) {
        for (int x = 0; x < size.cx; ++x) {
            if (row[x * 4 + 3] != 0xFF) return false;
        }
    }
    return true;
}

}  // namespace

int DrawGenTexture(DrawFilter filter) { return g_draw.renderer ? g_draw.renderer->CreateTexture(filter) : 0; }

void DrawDeleteTexture(int texture) {
    if (g_draw.renderer) g_draw.renderer->DeleteTexture(texture);
}

bool DrawIsTexture(int texture) { return Find(texture) != nullptr; }

bool DrawIsTextureBusy(int texture) {
    const Texture* found = Find(texture);
    return found && g_draw.renderer->IsBusy(*found);
}

CSize DrawGetTextureSize(int handle) {
    const Texture* texture = Find(handle);
    return texture ? texture->Size() : CSize();
}

void DrawSetTexture(int handle, DrawFormat format, CSize size, const void* texels, int pitch) {
    Texture* texture = Find(handle);
    if (!texture || size.cx <= 0 || size.cy <= 0 || format == DrawFormat::Yuv) return;

    std::vector<uint8_t> zeros;
    if (!texels) {
        zeros.resize(size_t(size.cx) * size_t(size.cy) * (format == DrawFormat::Rgba ? 4 : 1));
        texels = zeros.data();
        pitch = 0;
    }
    g_draw.renderer->SetFormat(*texture, format);
    g_draw.renderer->SetPlane(*texture, 0, size, texels, pitch);
    texture->opaque = format == DrawFormat::Rgba && IsOpaque(size, texels, pitch);
}

void DrawAppendTexture(int handle, const CRect& part, const void* texels, int pitch) {
    Texture* texture = Find(handle);
    if (!texture || part.IsRectEmpty()) return;
    if (part.Intersection(CRect::FromSize({}, texture->Size())) != part) return;
    g_draw.renderer->Append(*texture, part, texels, pitch);
    texture->opaque = false;
}

void DrawReuseTexture(int handle) {
    if (const Texture* texture = Find(handle)) g_draw.renderer->FlushIfDrawnFrom(*texture);
}

void DrawSetYuvTexture(int handle, CSize size, DrawPlane y, DrawPlane u, DrawPlane v, DrawPlane alpha) {
    Texture* texture = Find(handle);
    if (!texture || size.cx <= 0 || size.cy <= 0) return;

    static constexpr uint8_t SOLID = 0xFF;
    Renderer& renderer = *g_draw.renderer;
    const CSize half{(size.cx + 1) / 2, (size.cy + 1) / 2};
    renderer.SetFormat(*texture, DrawFormat::Yuv);
    renderer.SetPlane(*texture, 0, size, y.bytes, y.pitch);
    renderer.SetPlane(*texture, 1, half, u.bytes, u.pitch);
    renderer.SetPlane(*texture, 2, half, v.bytes, v.pitch);
    texture->opaque = !alpha.bytes;
    if (alpha.bytes) {
        renderer.SetPlane(*texture, 3, size, alpha.bytes, alpha.pitch);
    } else {
        renderer.SetPlane(*texture, 3, {1, 1}, &SOLID, 0);
    }
}

void DrawSetTextureRepeat(int handle, bool repeat) {
    if (Texture* texture = Find(handle)) g_draw.renderer->SetRepeat(*texture, repeat);
}

void DrawBindTexture(int texture) { g_draw.state.texture = texture; }

int DrawGetNumTiles() { return TILE_TEXTURES; }

int DrawGenTileTexture() { return g_draw.renderer ? g_draw.renderer->CreateTileTexture() : 0; }

uint32_t* DrawLockSurface(int width, int height, DrawFilter filter) {
    g_scratch.image.Reset(std::max(width, 1), std::max(height, 1));
    g_scratch.uploaded = false;
    if (!DrawIsTexture(g_scratch.texture)) g_scratch.texture = DrawGenTexture(filter);
    if (Texture* texture = Find(g_scratch.texture)) texture->filter = filter;
    DrawBindTexture(g_scratch.texture);
    DrawEnable(DrawFeature::Texture);
    return g_scratch.image.pixels.data();
}

int DrawSurfacePitch() { return g_scratch.image.width * int(sizeof(uint32_t)); }

Texture* BoundTexture() {
    const int handle = g_draw.state.texture;
    if (handle == g_scratch.texture && !g_scratch.uploaded) {
        DrawSetTexture(handle, DrawFormat::Rgba, g_scratch.image.Size(), g_scratch.image.pixels.data());
        g_scratch.uploaded = true;
    }
    Texture* texture = Find(handle);
    return texture && texture->Drawn().planes[0].name != 0 ? texture : nullptr;
}
