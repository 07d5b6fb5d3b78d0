#include "foundation/pending.h"

#include "app/menu_host.h"

// clang-format off
std::optional<uiHeldItem> MenuHost::SwapWithSlot(int slot, int count) { NOT_YET_BUILT(); return {}; }
void MenuHost::RenderPalette(const CRect& rect, int palette) { NOT_YET_BUILT(); }
void MenuHost::RenderPortrait(const CRect& rect, int portrait) { NOT_YET_BUILT(); }
void MenuHost::RenderHealthbar(const CRect& rect, int portrait) { NOT_YET_BUILT(); }
void MenuHost::RenderAppearance(const CRect& rect, int id) { NOT_YET_BUILT(); }
void MenuHost::RenderEncumbrance(const CRect& rect) { NOT_YET_BUILT(); }
void MenuHost::RenderAreaMap(const CRect& rect) { NOT_YET_BUILT(); }
void MenuHost::RenderWorldMap(const CRect& rect) { NOT_YET_BUILT(); }
void MenuHost::RenderColorDisplay(const CRect& rect, int which, bool pressed) { NOT_YET_BUILT(); }
void MenuHost::RenderFrameTimes() { NOT_YET_BUILT(); }
bool MenuHost::PreRenderActionButton(CPoint position, const CRect& clip, bool pressed, int index) { NOT_YET_BUILT(); return false; }
void MenuHost::PostRenderActionButton(CPoint position, const CRect& clip, bool pressed, int index) { NOT_YET_BUILT(); }
void MenuHost::RenderCharacterTooltip(int32_t characterId, const CString& text) { NOT_YET_BUILT(); }
void MenuHost::RenderSubtitles(CResWebm& movie, const CRect& rect) { NOT_YET_BUILT(); }
