// A busy frame through the engine, against the same quads sent straight to OpenGL.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "res/dimm.h"
#include "support/screen.h"
#include "video/cell.h"
#include "video/draw.h"
#include "video/gl/opengl.h"
#include "video/tile.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace {

constexpr CSize SCREEN{1280, 720};
constexpr int TILE = CResTileSet::TILE_SIDE;
constexpr int TILE_COLUMNS = 20;
constexpr int TILES = TILE_COLUMNS * 12;
constexpr int SPRITES = 200;
constexpr int GLYPHS = 2000;
constexpr CSize SPRITE{48, 72};
constexpr CSize GLYPH{8, 12};

CRect TilePlace(int i) { return CRect::FromSize({i % TILE_COLUMNS * TILE, i / TILE_COLUMNS * TILE}, {TILE, TILE}); }
CRect SpritePlace(int i) { return CRect::FromSize({i * 397 % 1220, i * 131 % 640}, SPRITE); }
CRect GlyphPlace(int i) { return CRect::FromSize({40 + i % 125 * 9, 480 + i / 125 * 14}, GLYPH); }
CRect GlyphSource(int i) { return CRect::FromSize({i % 16 * GLYPH.cx, i / 16 % 6 * GLYPH.cy}, GLYPH); }

Canvas Ground() { return Canvas(SCREEN.cx, 768).Fill(Brush::Mottled(Rgb(30, 70, 20), Rgb(110, 150, 60), 24)); }
Canvas Figure() { return Canvas(SPRITE.cx, SPRITE.cy).Ellipse({24, 36}, {16, 34}, RangeInk(2, 3)); }
Canvas GlyphSheet() { return Canvas(128, 128).Fill(Brush::Mottled(Rgb(255, 255, 255, 1), Rgb(255, 255, 255), 2)); }

// As the tile pool has them drawn: the tiles that hold a slot from its tile textures, the rest through the shared
// one; sprites by the effect surface.
class EngineScene {
public:
    explicit EngineScene(CVidMode& mode) : m_mode(mode), m_tiles(TILES), m_figures(SPRITES) {
        dimmServiceFromMemory("GROUND", RES_TIS, WriteTileSet(CutIntoTiles(Ground())));
        dimmServiceFromMemory("FIGURE", RES_BAM, WriteBam({.frames = {{Figure()}}, .palette = InkPalette()}));
        for (int i = 0; i < TILES; ++i) dimmGet<CResTileSet>("GROUND")->SetTile(&m_tiles[i], i);
        for (int i = 0; i < DrawGetNumTiles(); ++i) {
            m_tile.SetRes(&m_tiles[i]);
            m_tile.ReadyTexture(m_pool.emplace_back(DrawGenTileTexture()), 0, 255);
        }
        for (int i = 0; i < SPRITES; ++i) {
            m_figures[i].SetResRef("FIGURE");
            m_figures[i].SetPalette(InkPalette().data(), CVidPalette::NUM_ENTRIES, CVidPalette::TYPE_RANGE);
        }

        Bytes coverage;
        for (const uint32_t pixel : GlyphSheet().pixels) coverage.push_back(uint8_t(AlphaOf(pixel)));
        DrawSetTexture(m_glyphs, DrawFormat::Coverage, GlyphSheet().Size(), coverage.data());
    }
    ~EngineScene() { dimmShutdown(); }

    // A new `light` has every sprite painted and uploaded afresh.
    void Draw(int light) {
        const CRect screen = CVidMode::GetScreenRect();
        DrawClear();
        DrawAlphaBlending();
        DrawBeginSort();
        for (int i = 0; i < TILES; ++i) {
            const int texture = i < DrawGetNumTiles() ? m_pool[i] : CVidTile::SHARED_TEXTURE;
            m_tile.SetRes(&m_tiles[i]);
            if (texture == CVidTile::SHARED_TEXTURE) m_tile.ReadyTexture(texture, 0, 255);
            m_tile.RenderTexture(texture, screen, TilePlace(i).left, TilePlace(i).top);
        }
        DrawEndSort();

        const CRect surface = CRect::FromSize({}, SPRITE);
        for (int i = 0; i < SPRITES; ++i) {
            m_figures[i].SetTintColor(MakeColor(255 - i, 255 - light, 255));
            m_mode.FXPrep(surface, 0);
            m_mode.FXLock(surface, 0);
            m_mode.FXRender(&m_figures[i], 0, 0, RENDER_TINT, 0);
            m_mode.FXUnlock();
            m_mode.FXBltToBack(surface, SpritePlace(i).left, SpritePlace(i).top, 0, 0, screen, 0);
        }

        DrawBindTexture(m_glyphs);
        for (int i = 0; i < GLYPHS; ++i) DrawQuad(GlyphPlace(i), GlyphSource(i), screen);
        m_mode.Flip();
        glFinish();
    }

private:
    CVidMode& m_mode;
    std::vector<CResTile> m_tiles;
    std::vector<int> m_pool;
    CVidTile m_tile;
    std::vector<CVidCell> m_figures;
    int m_glyphs = DrawGenTexture(DrawFilter::Linear);
};

// Three textures and three calls on vertices that are laid out beforehand, in a context of its own.
class BareScene {
public:
    explicit BareScene(SDL_Window* window) : m_window(window), m_context(SDL_GL_CreateContext(window)) {
        glOrtho(0, SCREEN.cx, SCREEN.cy, 0, -1, 1);
        glEnable(GL_TEXTURE_2D);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        AddLayer(Ground(), TILES, TilePlace, TilePlace);
        AddLayer(Figure(), SPRITES, SpritePlace, [](int) { return CRect::FromSize({}, SPRITE); });
        AddLayer(GlyphSheet(), GLYPHS, GlyphPlace, GlyphSource);
        SDL_GL_MakeCurrent(m_window, m_outer);
    }
    ~BareScene() { SDL_GL_DeleteContext(m_context); }

    double TimeFrame() {
        SDL_GL_MakeCurrent(m_window, m_context);
        const double seconds = Time([&] { Draw(); });
        SDL_GL_MakeCurrent(m_window, m_outer);
        return seconds;
    }

    static double Time(auto work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    struct Layer {
        GLuint texture = 0;
        std::vector<float> vertices;  // x, y, u, v
    };

    void AddLayer(const Image& image, int quads, CRect (*placeOf)(int), CRect (*sourceOf)(int)) {
        Layer& layer = m_layers.emplace_back();
        glGenTextures(1, &layer.texture);
        glBindTexture(GL_TEXTURE_2D, layer.texture);
        for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
            glTexParameteri(GL_TEXTURE_2D, filter, GL_NEAREST);
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
        for (int i = 0; i < quads; ++i) {
            const CRect place = placeOf(i);
            const CRect source = sourceOf(i);
            for (const auto [right, down] : {CPoint{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 1}}) {
                layer.vertices.insert(layer.vertices.end(),
                                      {float(right ? place.right : place.left), float(down ? place.bottom : place.top),
                                       float(right ? source.right : source.left) / float(image.width),
                                       float(down ? source.bottom : source.top) / float(image.height)});
            }
        }
    }

    void Draw() {
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_BLEND);  // for the ground only
        for (const Layer& layer : m_layers) {
            glBindTexture(GL_TEXTURE_2D, layer.texture);
            glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), &layer.vertices[0]);
            glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), &layer.vertices[2]);
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(layer.vertices.size() / 4));
            glEnable(GL_BLEND);
        }
        SDL_GL_SwapWindow(m_window);
        glFinish();
    }

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_outer = SDL_GL_GetCurrentContext();
    SDL_GLContext m_context = nullptr;
    std::vector<Layer> m_layers;
};

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The two take turns, so that whatever else the machine does falls on both. "ratio" should stay at or under 1.2.
void BusyFrame(benchmark::State& state, bool lightChanges) {
    TestScreen screen(SCREEN);
    EngineScene engine(screen);
    BareScene bare(screen.GetWindow());
    engine.Draw(0);
    bare.TimeFrame();

    std::vector<double> engineTimes, bareTimes;
    const DrawStatistics before = DrawGetStatistics();
    for (auto _ : state) {
        const int light = lightChanges ? int(engineTimes.size() + 1) : 0;
        state.SetIterationTime(engineTimes.emplace_back(BareScene::Time([&] { engine.Draw(light); })));
        bareTimes.push_back(bare.TimeFrame());
    }

    const auto perFrame = [](uint32_t count) { return benchmark::Counter(count, benchmark::Counter::kAvgIterations); };
    state.counters["bare_ms"] = Median(bareTimes) * 1000;
    state.counters["ratio"] = Median(engineTimes) / Median(bareTimes);
    state.counters["uploads"] = perFrame(DrawGetStatistics().uploads - before.uploads);
    state.counters["draw_calls"] = perFrame(DrawGetStatistics().drawCalls - before.drawCalls);
}
BENCHMARK_CAPTURE(BusyFrame, Unchanged, false)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusyFrame, EverySpriteRelit, true)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
