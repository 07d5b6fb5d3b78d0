// Scrolling over a large area and a small one, at full HD. A frame should cost the same in both.
#include <benchmark/benchmark.h>

#include "support/game/test_view.h"
#include "video/draw.h"

namespace {

constexpr CSize SCREEN{1920, 1080};
constexpr CPoint STEP{8, 6};
constexpr int FRAMES = 80;  // as far as the small area allows

// Each pass starts from a freshly loaded area, so that every tile which comes into view is new.
void ScrollArea(benchmark::State& state) {
    const CSize tiles{int(state.range(0)), int(state.range(1))};
    TestView area(SCREEN);
    std::vector<uint32_t> colors;
    for (int i = 0; i < tiles.cx * tiles.cy; ++i) colors.push_back(MakeColor(i, i >> 8, 90, 255));
    ServePlainTiles("LAND", colors);

    uint32_t uploads = 0;
    uint32_t drawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        area.Load({{LayoutSource::Layer::InOrder("LAND", tiles)}});
        area.Draw();
        area.screen.ReadScreen();
        const DrawStatistics before = DrawGetStatistics();
        state.ResumeTiming();
        for (int frame = 1; frame <= FRAMES; ++frame) {
            area.view.SetViewPosition(frame * STEP.x, frame * STEP.y);
            area.Draw();
            area.screen.Flip();
        }
        area.screen.ReadScreen();
        uploads = DrawGetStatistics().uploads - before.uploads;
        drawCalls = DrawGetStatistics().drawCalls - before.drawCalls;
    }

    const auto shown = [](int frame) {
        const CRect pixels = CRect::FromSize({frame * STEP.x, frame * STEP.y}, SCREEN);
        return CRect{pixels.left / 64, pixels.top / 64, (pixels.right + 63) / 64, (pixels.bottom + 63) / 64};
    };
    const auto count = [](const CRect& rect) { return rect.Width() * rect.Height(); };
    int newlyShown = 0;
    for (int frame = 1; frame <= FRAMES; ++frame) {
        newlyShown += count(shown(frame)) - count(shown(frame).Intersection(shown(frame - 1)));
    }
    state.counters["uploads"] = uploads;
    state.counters["newly_shown"] = newlyShown;
    state.counters["draw_calls"] = double(drawCalls) / FRAMES;
    state.counters["per_frame"] = {FRAMES, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}
BENCHMARK(ScrollArea)->Args({40, 30})->Args({80, 60})->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
