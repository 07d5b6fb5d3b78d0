// The subtitles of movies, which the scripts list in their table `movies`.
#pragma once

#include <optional>

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "res/res_ref.h"

class CResWebm;

struct SubtitleContext {
    CResWebm* movie = nullptr;
    CResRef font;
    CString movieName;  // in small letters
    int frame = 0;
    std::optional<CRect> rect;  // without one, the movie's own size in the middle of the screen
};

// For parseTableObj, with a SubtitleContext: draws the entry on top of the Lua stack, if its time has come.
void DisplaySubtitlesCallback(void* context);
