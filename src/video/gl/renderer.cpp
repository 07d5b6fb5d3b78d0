#include "video/gl/renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "foundation/log.h"
#include "video/gl/opengl.h"
#include "video/image.h"

namespace {

// In the order of DrawBlend.
constexpr GLenum BLEND_FACTORS[] = {
    GL_ZERO,
    GL_ONE,
    GL_DST_COLOR,
    GL_SRC_COLOR,
    GL_ONE_MINUS_DST_COLOR,
    GL_ONE_MINUS_SRC_COLOR,
    GL_SRC_ALPHA,
    GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_ALPHA,
    GL_ONE_MINUS_DST_ALPHA,
};

// Outlives every renderer, so that a handle from a closed window never names a new texture.
int g_lastTextureHandle = 0;

// Frames whose end is still watched for; a driver that falls further behind is not waited for.
constexpr size_t MOST_FENCES = 16;

// A page of tiles holds the whole pool, each tile in a slot with a border of one texel.
constexpr int TILE_BORDER = 1;
constexpr int TILE_SLOT = DRAW_TILE_SIDE + 2 * TILE_BORDER;
constexpr int PAGE_COLUMNS = 16;
constexpr int PAGE_ROWS = 8;
constexpr CSize TILE_SIZE{DRAW_TILE_SIDE, DRAW_TILE_SIDE};
constexpr CSize PAGE_SIZE{PAGE_COLUMNS * TILE_SLOT, PAGE_ROWS* TILE_SLOT};

// The slot's texels: the tile's, and round them its edges again.
std::vector<uint32_t> Bordered(const void* texels, int pitch) {
    const auto* bytes = static_cast<const uint8_t*>(texels);
    const size_t rowBytes = pitch != 0 ? size_t(pitch) : TILE_SIZE.cx * sizeof(uint32_t);
    std::vector<uint32_t> slot(size_t(TILE_SLOT) * TILE_SLOT);
    for (int y = 0; y < TILE_SLOT; ++y) {
        const int from = std::clamp(y - TILE_BORDER, 0, TILE_SIZE.cy - 1);
        uint32_t* row = &slot[size_t(y) * TILE_SLOT];
        std::memcpy(row + TILE_BORDER, bytes + size_t(from) * rowBytes, TILE_SIZE.cx * sizeof(uint32_t));
        std::fill(row, row + TILE_BORDER, row[TILE_BORDER]);
        std::fill(row + TILE_BORDER + TILE_SIZE.cx, row + TILE_SLOT, row[TILE_BORDER + TILE_SIZE.cx - 1]);
    }
    return slot;
}

// Fences came with OpenGL 3.2; before that, an extension may offer them.
bool HasFences() {
    int major = 0;
    int minor = 0;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 3 || (major == 3 && minor >= 2)))
        return true;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_ARB_sync");
}

int TexelBytes(const Texture& texture) { return texture.format == DrawFormat::Rgba ? 4 : 1; }
GLenum TexelFormat(const Texture& texture) { return texture.format == DrawFormat::Rgba ? GL_RGBA : GL_LUMINANCE; }

void SetBoundFilter(DrawFilter filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(filter));
}

void SetBoundWrap(bool repeat) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

void DeletePlanes(Texture& texture) {
    for (Texture::Plane& plane : texture.planes) {
        if (plane.name != 0) glDeleteTextures(1, &plane.name);
        plane = {};
    }
}

void BindPlanes(Texture& texture, DrawFilter filter) {
    for (size_t unit = texture.format == DrawFormat::Yuv ? texture.planes.size() - 1 : 0; unit > 0; --unit) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, texture.planes[unit].name);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.planes[0].name);
    if (texture.filterInForce != filter) SetBoundFilter(texture.filterInForce = filter);
}

void DescribeAttribute(VertexAttribute attribute, int size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

}  // namespace

Renderer::Renderer() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSide);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    glClearColor(0, 0, 0, 1);

    glGenBuffers(1, &m_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    DescribeAttribute(ATTRIBUTE_POSITION, 2, GL_FLOAT, offsetof(Vertex, x));
    DescribeAttribute(ATTRIBUTE_TEXCOORD, 2, GL_FLOAT, offsetof(Vertex, u));
    DescribeAttribute(ATTRIBUTE_COLOR, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));

    SetPlane(m_white, 0, {1, 1}, &OPAQUE_WHITE, 0);
    m_hasFences = HasFences();
}

Renderer::~Renderer() {
    for (const FrameFence& fence : m_fences) glDeleteSync(static_cast<GLsync>(fence.sync));
    for (auto& [handle, texture] : m_textures) DeletePlanes(texture);
    for (TilePage& page : m_tilePages) DeletePlanes(page.texture);
    DeletePlanes(m_white);
    glDeleteBuffers(1, &m_vertexBuffer);
}

int Renderer::CreateTexture(DrawFilter filter) {
    Texture& texture = m_textures[++g_lastTextureHandle];
    texture.filter = texture.filterInForce = filter;
    return g_lastTextureHandle;
}

int Renderer::CreateTileTexture() {
    const int handle = CreateTexture(DrawFilter::Linear);
    m_textures[handle].tile = true;
    return handle;
}

Texture* Renderer::FindTexture(int handle) {
    const auto found = m_textures.find(handle);
    return found == m_textures.end() ? nullptr : &found->second;
}

void Renderer::DeleteTexture(int handle) {
    Texture* texture = FindTexture(handle);
    if (!texture) return;
    // A tile's slot is only written again once what was drawn from it has been handed over.
    if (!texture->page) FlushIfDrawnFrom(*texture);
    ReleasePlanes(*texture);
    m_textures.erase(handle);
}

void Renderer::FlushIfDrawnFrom(const Texture& texture) {
    if (texture.lastList == m_list) Flush();
}

bool Renderer::IsBusy(const Texture& tile) {
    const Texture& texture = tile.Drawn();
    if (texture.lastHandedList < m_finishedList) return false;
    while (!m_fences.empty()) {
        const auto sync = static_cast<GLsync>(m_fences.front().sync);
        const GLenum state = glClientWaitSync(sync, 0, 0);
        if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) break;
        m_finishedFrame = m_fences.front().frame;
        glDeleteSync(sync);
        m_fences.pop_front();
    }
    return texture.lastHandedFrame > m_finishedFrame;
}

void Renderer::EndFrame() {
    if (!m_hasFences) return;
    if (m_fences.size() == MOST_FENCES) {
        glDeleteSync(static_cast<GLsync>(m_fences.front().sync));
        m_fences.pop_front();
    }
    if (GLsync sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) m_fences.push_back({CurrentFrame(), sync});
}

void Renderer::SetFormat(Texture& texture, DrawFormat format) {
    if (texture.format == format) return;
    FlushIfDrawnFrom(texture);
    ReleasePlanes(texture);
    texture.format = format;
}

void Renderer::SetRepeat(Texture& texture, bool repeat) {
    if (texture.repeat == repeat) return;
    FlushIfDrawnFrom(texture);
    if (repeat) LeavePage(texture);
    texture.repeat = repeat;
    for (const Texture::Plane& plane : texture.planes) {
        if (plane.name == 0) continue;
        glBindTexture(GL_TEXTURE_2D, plane.name);
        SetBoundWrap(repeat);
    }
}

void Renderer::SetPlane(Texture& texture, size_t index, CSize size, const void* texels, int pitch) {
    FlushIfDrawnFrom(texture);
    const bool onPage =
        texture.tile && index == 0 && size == TILE_SIZE && texture.format == DrawFormat::Rgba && !texture.repeat;
    if (onPage && (texture.page || PlaceTile(texture))) return SetTileTexels(texture, texels, pitch);
    if (texture.page) ReleasePlanes(texture);
    if (size.cx > m_maxTextureSide || size.cy > m_maxTextureSide) {
        Log("A texture of %d x %d is too large for this graphics driver", size.cx, size.cy);
        return;
    }

    Texture::Plane& plane = texture.planes[index];
    const bool isNew = plane.name == 0;
    if (isNew) glGenTextures(1, &plane.name);
    glBindTexture(GL_TEXTURE_2D, plane.name);
    if (isNew) {
        SetBoundFilter(index == 0 ? texture.filterInForce : texture.filter);
        SetBoundWrap(texture.repeat);
    }

    const GLenum format = TexelFormat(texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / TexelBytes(texture));
    if (plane.size == size) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.cx, size.cy, format, GL_UNSIGNED_BYTE, texels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), size.cx, size.cy, 0, format, GL_UNSIGNED_BYTE, texels);
        plane.size = size;
    }
    ++m_statistics.uploads;
}

void Renderer::Append(Texture& texture, const CRect& part, const void* texels, int pitch) {
    LeavePage(texture);
    glBindTexture(GL_TEXTURE_2D, texture.planes[0].name);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / TexelBytes(texture));
    glTexSubImage2D(GL_TEXTURE_2D, 0, part.left, part.top, part.Width(), part.Height(), TexelFormat(texture),
                    GL_UNSIGNED_BYTE, texels);
    ++m_statistics.uploads;
}

bool Renderer::PlaceTile(Texture& texture) {
    const auto free = [](const TilePage& page) { return std::ranges::find(page.used, false) != page.used.end(); };
    auto page = std::ranges::find_if(m_tilePages, free);
    if (page == m_tilePages.end()) {
        // A driver that cannot hold a page gives each tile a texture of its own.
        if (PAGE_SIZE.cx > m_maxTextureSide || PAGE_SIZE.cy > m_maxTextureSide) return false;
        TilePage& added = m_tilePages.emplace_back();
        added.texture.filter = added.texture.filterInForce = DrawFilter::Linear;
        SetPlane(added.texture, 0, PAGE_SIZE, std::vector<uint32_t>(size_t(PAGE_SIZE.cx) * PAGE_SIZE.cy).data(), 0);
        added.used.assign(size_t(PAGE_COLUMNS) * PAGE_ROWS, false);
        added.drawnIn.assign(added.used.size(), 0);
        page = std::prev(m_tilePages.end());
    }
    const auto slot = std::ranges::find(page->used, false);
    *slot = true;
    const int index = int(slot - page->used.begin());
    // What the slot's last tile drew waits on the slot as if this one had drawn it.
    texture.lastList = std::max(texture.lastList, page->drawnIn[size_t(index)]);
    texture.page = &page->texture;
    texture.origin = {index % PAGE_COLUMNS * TILE_SLOT + TILE_BORDER, index / PAGE_COLUMNS * TILE_SLOT + TILE_BORDER};
    texture.planes[0].size = TILE_SIZE;
    return true;
}

void Renderer::SetTileTexels(Texture& texture, const void* texels, int pitch) {
    // The slot may have been another tile's, which waits to be drawn.
    FlushIfDrawnFrom(texture);
    const std::vector<uint32_t> slot = Bordered(texels, pitch);
    glBindTexture(GL_TEXTURE_2D, texture.page->planes[0].name);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, TILE_SLOT);
    glTexSubImage2D(GL_TEXTURE_2D, 0, texture.origin.x - TILE_BORDER, texture.origin.y - TILE_BORDER, TILE_SLOT,
                    TILE_SLOT, GL_RGBA, GL_UNSIGNED_BYTE, slot.data());
    ++m_statistics.uploads;
}

// Gives a tile its own texture, with the texels that it has on its page.
void Renderer::LeavePage(Texture& texture) {
    if (!texture.page) return;
    FlushIfDrawnFrom(texture);
    Image page(PAGE_SIZE.cx, PAGE_SIZE.cy);
    glBindTexture(GL_TEXTURE_2D, texture.page->planes[0].name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, page.pixels.data());
    const void* texels = page.Row(texture.origin.y) + texture.origin.x;
    ReleasePlanes(texture);
    texture.tile = false;
    SetPlane(texture, 0, TILE_SIZE, texels, PAGE_SIZE.cx * int(sizeof(uint32_t)));
}

void Renderer::ReleasePlanes(Texture& texture) {
    if (!texture.page) return DeletePlanes(texture);
    for (TilePage& page : m_tilePages) {
        if (&page.texture != texture.page) continue;
        const CPoint corner = texture.origin - CPoint{TILE_BORDER, TILE_BORDER};
        const size_t slot = size_t(corner.y / TILE_SLOT * PAGE_COLUMNS + corner.x / TILE_SLOT);
        page.used[slot] = false;
        page.drawnIn[slot] = std::max(page.drawnIn[slot], texture.lastList);
    }
    texture.page = nullptr;
    texture.origin = {};
    texture.planes[0] = {};
}

void Renderer::AddTriangles(const BatchState& state, const Vertex* vertices, size_t count) {
    if (count == 0) return;
    if (m_sortFrom) {
        int layer = 0;
        if (m_batches.size() > *m_sortFrom) {
            const Vertex& last = m_vertices[m_batches.back().first];
            if (last.x == vertices->x && last.y == vertices->y) layer = m_batches.back().layer + 1;
        }
        m_batches.push_back({state, uint32_t(m_vertices.size()), 0, layer});
    } else if (m_batches.empty() || !(m_batches.back().state == state)) {
        m_batches.push_back({state, uint32_t(m_vertices.size())});
    }
    m_batches.back().count += uint32_t(count);
    m_vertices.insert(m_vertices.end(), vertices, vertices + count);
    if (state.texture) state.texture->lastList = m_list;
}

void Renderer::BeginSort() {
    if (!m_sortFrom) m_sortFrom = m_batches.size();
}

void Renderer::EndSort() {
    if (!m_sortFrom) return;
    SortBatches();
    m_sortFrom.reset();
}

// Takes the batches since the mark off the list and adds them again in order, which joins those that are alike.
void Renderer::SortBatches() {
    const size_t from = *m_sortFrom;
    if (from >= m_batches.size()) return;

    const uint32_t firstVertex = m_batches[from].first;
    m_sortedBatches.assign(m_batches.begin() + ptrdiff_t(from), m_batches.end());
    m_sortedVertices.assign(m_vertices.begin() + ptrdiff_t(firstVertex), m_vertices.end());
    m_batches.resize(from);
    m_vertices.resize(firstVertex);

    const auto order = [](const Batch& batch) {
        const Texture* texture = batch.state.texture;
        return std::tuple(batch.layer, batch.state.destination, texture ? texture->planes[0].name : 0);
    };
    std::stable_sort(m_sortedBatches.begin(), m_sortedBatches.end(),
                     [&](const Batch& a, const Batch& b) { return order(a) < order(b); });

    m_sortFrom.reset();
    for (const Batch& batch : m_sortedBatches) {
        AddTriangles(batch.state, &m_sortedVertices[batch.first - firstVertex], batch.count);
    }
    m_sortFrom = m_batches.size();
}

bool Renderer::Apply(const BatchState& state, const BatchState* previous) {
    Texture& texture = state.texture ? *state.texture : m_white;
    if (!previous || previous->texture != state.texture || previous->filter != state.filter) {
        BindPlanes(texture, state.filter);
    }
    if (!previous || previous->source != state.source || previous->destination != state.destination) {
        const bool replaces = state.source == DrawBlend::One && state.destination == DrawBlend::Zero;
        (replaces ? glDisable : glEnable)(GL_BLEND);
        glBlendFunc(BLEND_FACTORS[size_t(state.source)], BLEND_FACTORS[size_t(state.destination)]);
    }
    if (!previous || previous->scissor != state.scissor) {
        const CRect& scissor = state.scissor;
        (scissor == CRect{0, 0, m_window.cx, m_window.cy} ? glDisable : glEnable)(GL_SCISSOR_TEST);
        glScissor(scissor.left, m_window.cy - scissor.bottom, scissor.Width(), scissor.Height());
    }
    return m_shaders.Use(state.program, texture.Size(), state.toneColor);
}

void Renderer::Flush() {
    if (m_sortFrom) {
        SortBatches();
        m_sortFrom = 0;
    }
    if (m_batches.empty()) return;

    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(Vertex)), m_vertices.data(), GL_STREAM_DRAW);
    const BatchState* previous = nullptr;
    for (const Batch& batch : m_batches) {
        if (batch.state.texture) {
            batch.state.texture->lastHandedFrame = CurrentFrame();
            batch.state.texture->lastHandedList = m_list;
        }
        if (Apply(batch.state, previous)) {
            glDrawArrays(GL_TRIANGLES, GLint(batch.first), GLsizei(batch.count));
            ++m_statistics.drawCalls;
        }
        previous = &batch.state;
    }
    m_batches.clear();
    m_vertices.clear();
    ++m_list;
}

void Renderer::Resize(CSize window) {
    Flush();
    m_window = window;
    glViewport(0, 0, window.cx, window.cy);
}

void Renderer::Clear() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
}

Image Renderer::ReadPixels() {
    Flush();
    Image image(m_window.cx, m_window.cy);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    m_finishedList = m_list;
    for (int y = 0; y < image.height / 2; ++y) {
        std::swap_ranges(image.Row(y), image.Row(y) + image.width, image.Row(image.height - 1 - y));
    }
    for (uint32_t& pixel : image.pixels) pixel |= ALPHA_MASK;
    return image;
}

void Renderer::ForgetShaders() {
    Flush();
    m_shaders.Forget();
}
