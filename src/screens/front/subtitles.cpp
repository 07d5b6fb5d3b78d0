#include "screens/front/subtitles.h"

#include <lua.hpp>

#include <algorithm>

#include "app/mivrel.h"
#include "app/tavosh_engine.h"
#include "foundation/lua.h"
#include "video/res_webm.h"
#include "video/vid_font.h"
#include "video/vid_mode.h"

namespace {

constexpr int SUBTITLE_ENLARGEMENT = 15;
constexpr uint32_t SUBTITLE_TINT = 0xCCCCCC;
constexpr int SUBTITLE_MARGIN = 16;

// One entry of the scripts' table: {movie, first frame, last frame, text, horizontal and vertical alignment}.
struct SubtitleEntry {
    CString movie;
    int first = 0;
    int last = 0;
    int32_t strref = 0;
    int alignH = 0;
    int alignV = 0;
};

SubtitleEntry ReadEntry(lua_State* L) {
    const auto field = [L](int index, auto read) {
        lua_rawgeti(L, -1, index);
        auto value = read(L, -1);
        lua_pop(L, 1);
        return value;
    };
    SubtitleEntry entry;
    entry.movie = CString(field(1, [](lua_State* state, int at) { return CString(LuaToText(state, at)); }));
    entry.first = field(2, LuaToInt);
    entry.last = field(3, LuaToInt);
    entry.strref = field(4, LuaToInt);
    entry.alignH = field(5, LuaToInt);
    entry.alignV = field(6, LuaToInt);
    return entry;
}

// The movie's own size, in the middle of the screen.
CRect CentredMovieRect(CSize movie) {
    const int width = CVidMode::SCREENWIDTH;
    const int height = CVidMode::SCREENHEIGHT;
    const int left = movie.cx / 2 >= width / 2 ? 0 : width / 2 - movie.cx / 2;
    const int top = height / 2 - movie.cy / 2;
    return {left, top, std::min(width, left + movie.cx), top + movie.cy};
}

}  // namespace

void DisplaySubtitlesCallback(void* data) {
    const SubtitleContext& context = *static_cast<const SubtitleContext*>(data);
    if (!lua_istable(g_lua, -1) || !context.movie) return;
    const SubtitleEntry entry = ReadEntry(g_lua);
    if (entry.movie != context.movieName || context.frame < entry.first || context.frame > entry.last) return;
    if (entry.strref <= 0) return;

    CRect rect = context.rect ? *context.rect : CentredMovieRect(context.movie->GetSize());
    rect.left += SUBTITLE_MARGIN;
    rect.top += SUBTITLE_MARGIN;
    rect.right -= SUBTITLE_MARGIN;
    rect.bottom -= SUBTITLE_MARGIN;

    CVidFont font;
    font.SetResRef(context.font);
    font.SetPointSize(font.GetPointSize() + SUBTITLE_ENLARGEMENT);
    font.SetColor(RGB_WHITE);
    font.SetTintColor(SUBTITLE_TINT);
    const CString text = CTavoshEngine::FetchString(static_cast<uint32_t>(entry.strref));
    font.RenderTextWrap(text.View(), rect.left, rect.top, rect.Width(), rect.Height(), rect, entry.alignH, entry.alignV,
                        CMivrel::ENGINE_MODE == 2);
}
