#include "foundation/pending.h"
#include "video/cell.h"
#include "world/game/game.h"
#include "world/rules/item.h"

// clang-format off
void CZorGame::SetZorureziDisguise(int32_t disguise, bool refresh) { NOT_YET_BUILT(); }
void CZorGame::FeedBack(uint16_t kind, int32_t value) { NOT_YET_BUILT(); }
void CZorGame::SetStartArea2DA(const CResRef& table) { NOT_YET_BUILT(); }
void CZorGame::SetStartParty2DA(const CResRef& table) { NOT_YET_BUILT(); }
void CZorGame::LoadKeymap() { NOT_YET_BUILT(); }

void CZorGame::MultiplayerSetCharacterCreationLocation() { NOT_YET_BUILT(); }
void CZorGame::LoadMultiPlayerPermissions() { NOT_YET_BUILT(); }
void CZorGame::RenderPalette(const CRect& rect, int palette) { NOT_YET_BUILT(); }
void CZorGame::RenderPortrait(int portrait, const CRect& rect, bool onWorldScreen) { NOT_YET_BUILT(); }
void CZorGame::RenderHealthbar(int portrait, const CRect& rect) { NOT_YET_BUILT(); }
void CZorGame::RenderAppearance(int id, const CRect& rect) { NOT_YET_BUILT(); }
void CZorGame::UpdatePortrait(int16_t portrait, uint32_t reason) { NOT_YET_BUILT(); }
CVidCell& CZorGame::GetArrowCell() { NOT_YET_BUILT(); static CVidCell none; return none; }
void CZorGame::RenderColorDisplay(const CRect& rect, int which, bool pressed) { NOT_YET_BUILT(); }
void CZorGame::RenderCharacterTooltip(int32_t characterId, const CString& text) { NOT_YET_BUILT(); }
bool CZorGame::UseMagicOnGround(CPoint point) { NOT_YET_BUILT(); return {}; }
bool CZorGame::UseMagicOnObject(int32_t id) { NOT_YET_BUILT(); return {}; }
void CZorGame::ShowCreatureTooltips(bool shown) { NOT_YET_BUILT(); }
void CZorGame::MoveToCampaign(const CString& campaign) { NOT_YET_BUILT(); }
void CZorGame::WorldEngineActivated() { NOT_YET_BUILT(); }
void CZorGame::WorldEngineDeactivated() { NOT_YET_BUILT(); }
void CZorGame::SetToken(const CString& name, const CString& text) { NOT_YET_BUILT(); }
bool CZorGame::CharacterExport(int32_t id, const CString& name, int32_t unused) { NOT_YET_BUILT(); return {}; }
void CZorGame::StepAnimation(uint8_t key) { NOT_YET_BUILT(); }
