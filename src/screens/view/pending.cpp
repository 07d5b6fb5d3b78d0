#include "foundation/pending.h"
#include "screens/view/view_host.h"

// clang-format off
ViewOptions ViewHost::Options() const { NOT_YET_BUILT(); return {}; }
ViewWorld ViewHost::World() const { NOT_YET_BUILT(); return {}; }
ViewScreen ViewHost::Screen() const { NOT_YET_BUILT(); return {}; }
KeyBinding ViewHost::GetKeyBinding(uint16_t index) const { NOT_YET_BUILT(); return {}; }
void ViewHost::SetAreaCursor(int number) { NOT_YET_BUILT(); }
void ViewHost::SetZoomPercent(int percent) { NOT_YET_BUILT(); }
void ViewHost::SetZoomEnabled(bool enabled) { NOT_YET_BUILT(); }
uint8_t ViewHost::GetEdgeScroll() const { NOT_YET_BUILT(); return SCROLL_NONE; }
void ViewHost::SetEdgeScroll(uint8_t direction) { NOT_YET_BUILT(); }
void ViewHost::SetNewResWED(CGameArea* area, CResWED* layout) { NOT_YET_BUILT(); }
void ViewHost::SetListenPosition(CGameArea* area) { NOT_YET_BUILT(); }
void ViewHost::OnLightningStrike(CGameArea* area) { NOT_YET_BUILT(); }
bool ViewHost::ReadyTwilightMovie(const CResRef& movie, Twilight twilight, bool switchAfterwards) { NOT_YET_BUILT(); return false; }
void ViewHost::RenderFogWeather(CVidMode* mode, CPoint viewPosition, const CRect& areaOnScreen, uint32_t color) { NOT_YET_BUILT(); }
void ViewHost::RenderPrecipitation(Precipitation kind, CVidMode* mode, const CRect& world, uint32_t color) { NOT_YET_BUILT(); }
CZorCursor* ViewHost::GetCursor() const { NOT_YET_BUILT(); return nullptr; }
void ViewHost::RedrawPointer() { NOT_YET_BUILT(); }
// clang-format on
