#include "foundation/pending.h"
#include "video/cell.h"
#include "world/game/game.h"
#include "world/rules/item.h"

// clang-format off

void CZorGame::RenderPalette(const CRect& rect, int palette) { NOT_YET_BUILT(); }
void CZorGame::RenderPortrait(int portrait, const CRect& rect, bool onWorldScreen) { NOT_YET_BUILT(); }
void CZorGame::RenderHealthbar(int portrait, const CRect& rect) { NOT_YET_BUILT(); }
void CZorGame::RenderAppearance(int id, const CRect& rect) { NOT_YET_BUILT(); }
void CZorGame::UpdatePortrait(int16_t portrait, uint32_t reason) { NOT_YET_BUILT(); }
CVidCell& CZorGame::GetArrowCell() { NOT_YET_BUILT(); static CVidCell none; return none; }
void CZorGame::RenderColorDisplay(const CRect& rect, int which, bool pressed) { NOT_YET_BUILT(); }
void CZorGame::RenderCharacterTooltip(int32_t characterId, const CString& text) { NOT_YET_BUILT(); }
void CZorGame::ShowCreatureTooltips(bool shown) { NOT_YET_BUILT(); }
uint8_t CZorGame::ToggleHealthbar(int32_t bit) { NOT_YET_BUILT(); return 0; }
int32_t CZorGame::GetPaletteSize(int32_t kind) const { NOT_YET_BUILT(); return -1; }
