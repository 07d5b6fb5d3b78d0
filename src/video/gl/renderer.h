// The OpenGL back end: the textures, and the list of triangles that waits for the end of the frame.
//
// Nothing is drawn before Flush. That puts a frame's uploads in front of all its drawing, so the driver never has to
// finish half a picture in order to change a texture.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "video/draw.h"
#include "video/gl/shaders.h"

struct Vertex {
    float x = 0;  // clip space
    float y = 0;
    float u = 0;
    float v = 0;
    uint32_t color = 0;
};

struct Texture {
    struct Plane {
        uint32_t name = 0;
        CSize size;
    };

    std::array<Plane, 4> planes;  // only a Yuv texture has more than the first
    DrawFormat format = DrawFormat::Rgba;
    DrawFilter filter = DrawFilter::Linear;
    DrawFilter filterInForce = DrawFilter::Linear;
    bool repeat = false;
    bool opaque = false;
    uint32_t lastList = 0;         // the latest list of triangles that draws from it (for a tile, from its slot)
    uint32_t lastHandedFrame = 0;  // the latest frame (counted from 1) that has handed the driver such triangles
    uint32_t lastHandedList = 0;   // and the latest list
    // A tile of the pool lives on a page that it shares with other tiles, which draws them all in one call: its
    // texels start at `origin` there, inside a border that repeats its edges, so that smoothing finds them as it
    // finds the edges of a texture of its own.
    bool tile = false;
    Texture* page = nullptr;
    CPoint origin;

    CSize Size() const { return planes[0].size; }
    // What the driver draws from.
    Texture& Drawn() { return page ? *page : *this; }
    const Texture& Drawn() const { return page ? *page : *this; }
};

struct BatchState {
    Texture* texture = nullptr;
    Program program = Program::Solid;
    DrawFilter filter = DrawFilter::Nearest;
    DrawBlend source = DrawBlend::One;  // (One, Zero) is no blending
    DrawBlend destination = DrawBlend::Zero;
    uint32_t toneColor = 0;
    CRect scissor;  // window pixels

    bool operator==(const BatchState&) const = default;
};

class Renderer {
public:
    // Both need the OpenGL context to be current.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int CreateTexture(DrawFilter filter);
    int CreateTileTexture();
    Texture* FindTexture(int handle);
    void DeleteTexture(int handle);
    void SetPlane(Texture& texture, size_t plane, CSize size, const void* texels, int pitch);
    void Append(Texture& texture, const CRect& part, const void* texels, int pitch);
    void SetFormat(Texture& texture, DrawFormat format);
    void SetRepeat(Texture& texture, bool repeat);
    // Whether the driver may still be drawing from it, so that a change to its texels would wait for that: a software
    // driver finishes every frame in flight first.
    bool IsBusy(const Texture& texture);
    // Hands the driver the triangles that wait and draw from it, so that its texels may change. Those of a tile are
    // the ones that draw from its slot of the page, the other tiles' are left waiting.
    void FlushIfDrawnFrom(const Texture& texture);
    // A tile's triangles join those of its page, which marks only the page as drawn from.
    void NoteTileDrawn(Texture& tile) { tile.lastList = m_list; }

    void AddTriangles(const BatchState& state, const Vertex* vertices, size_t count);
    void BeginSort();
    void EndSort();
    void Flush();
    // After the frame has gone to the screen.
    void EndFrame();

    void Resize(CSize window);
    void Clear();
    // Waits for everything drawn so far, which leaves no texture busy.
    Image ReadPixels();
    void ForgetShaders();

    DrawStatistics m_statistics;

private:
    struct Batch {
        BatchState state;
        uint32_t first = 0;
        uint32_t count = 0;
        int layer = 0;  // while sorting: how many lie under it
    };

    struct FrameFence {
        uint32_t frame = 0;
        void* sync = nullptr;  // a GLsync
    };

    struct TilePage {
        Texture texture;
        std::vector<bool> used;         // by slot
        std::vector<uint32_t> drawnIn;  // by slot: the latest list that drew from it, whichever tile it held
    };

    uint32_t CurrentFrame() const { return m_statistics.frames + 1; }
    bool PlaceTile(Texture& texture);
    void SetTileTexels(Texture& texture, const void* texels, int pitch);
    void LeavePage(Texture& texture);
    void ReleasePlanes(Texture& texture);
    void SortBatches();
    bool Apply(const BatchState& state, const BatchState* previous);

    std::unordered_map<int, Texture> m_textures;
    std::deque<TilePage> m_tilePages;
    Texture m_white;  // bound under untextured triangles, for supplied shaders that fetch all the same
    int m_maxTextureSide = 0;
    ShaderSet m_shaders;
    uint32_t m_vertexBuffer = 0;
    CSize m_window;

    std::vector<Vertex> m_vertices;
    std::vector<Batch> m_batches;
    uint32_t m_list = 1;
    std::optional<size_t> m_sortFrom;
    std::vector<Batch> m_sortedBatches;
    std::vector<Vertex> m_sortedVertices;

    // Without fences no frame is known to be finished, and a texture once drawn from stays busy.
    bool m_hasFences = false;
    std::deque<FrameFence> m_fences;
    uint32_t m_finishedFrame = 0;
    uint32_t m_finishedList = 0;  // the lists before it are drawn, whatever the frames' fences say
};
