#include <benchmark/benchmark.h>

#include <cstdlib>

#include "support/test_menus.h"
#include "ui/draw/draw_menus.h"
#include "ui/menu_store.h"
#include "video/draw.h"

namespace {

// Buttons with a picture and a text, each with five attributes in Lua.
CString Buttons(int count) {
    CString text = "`level = 1 names = {'Sword', 'Shield', 'Potion of healing'}` menu { name 'M' ";
    for (int i = 0; i < count; ++i) {
        text += FormatString(R"(button { area %d %d 110 24 enabled "level > 0" clickable lua "level < 9" bam 'BUTTON'
                                         frame lua "level - 1" text lua "names[%d]" text color lua "0xffffffff" } )",
                             i % 9 * 112, i / 9 % 30 * 25, i % 3 + 1);
    }
    return text + "}";
}

// The time is that of gathering a frame; handing it to OpenGL is left out.
void TimeFrames(benchmark::State& state, std::string_view text) {
    // Even untimed, a software rasteriser would sweep the caches between frames. This tells Mesa to draw nothing.
    setenv("GALLIUM_NOOP", "1", 0);
    TestMenus menus({1024, 768});
    TestMenus::AddBam("BUTTON", {110, 24}, {0x404040});
    menus.Open(text, "M");
    menus.Draw();
    for (auto _ : state) {
        state.PauseTiming();
        DrawFlush();
        state.ResumeTiming();
        uiDrawMenuStack();
    }
}

void DrawItems(benchmark::State& state) { TimeFrames(state, Buttons(static_cast<int>(state.range()))); }
BENCHMARK(DrawItems)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);

void DrawLongList(benchmark::State& state) {
    TimeFrames(state, R"(`lines = {} for i = 1, 1000 do lines[i] = ("A line of the log. "):rep(i % 5 + 1) end`
        menu { name 'M' list { column { width 100 label { area 0 0 -1 -1 text lua "lines[rowNumber]" } }
                               area 0 0 400 300 table "lines" rowheight dynamic } })");
}
BENCHMARK(DrawLongList)->Unit(benchmark::kMillisecond);

void ReadMenuText(benchmark::State& state) {
    TestMenus menus;
    const CString text = Buttons(3000);
    for (auto _ : state) {
        menus.Load(text);
        uiFreeRetired();
    }
}
BENCHMARK(ReadMenuText)->Unit(benchmark::kMillisecond);

}  // namespace
