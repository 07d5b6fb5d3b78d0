#include "foundation/pending.h"

#include "screens/view/view_host.h"

// clang-format off
bool ViewHost::ReadyTwilightMovie(const CResRef& movie, Twilight twilight, bool switchAfterwards) { NOT_YET_BUILT(); return false; }
void ViewHost::RenderFogWeather(CVidMode* mode, CPoint viewPosition, const CRect& areaOnScreen, uint32_t color) { NOT_YET_BUILT(); }
void ViewHost::RenderPrecipitation(Precipitation kind, CVidMode* mode, const CRect& world, uint32_t color) { NOT_YET_BUILT(); }
// clang-format on
