#include "foundation/pending.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/ingame/map_screen.h"
#include "screens/ingame/wiz_spell_screen.h"
#include "screens/ingame/world_map_screen.h"

// clang-format off
void CScreenMap::SetMap(CGameArea* area) { NOT_YET_BUILT(); }
void CScreenMap::ForgetArea(const CGameArea* area) { NOT_YET_BUILT(); }
bool CScreenMap::HasMapPicture() const { NOT_YET_BUILT(); return {}; }
void CScreenMap::StartClairvoyancePick(int32_t viewerId, int32_t duration, uint8_t kind) { NOT_YET_BUILT(); }
void CScreenMap::RenderAreaMap(const CRect& rect) { NOT_YET_BUILT(); }
bool CScreenWorldMap::DrawMap(const CRect& rect) { NOT_YET_BUILT(); return false; }
bool CScreenWorldMap::IsForcedRandomEncounterActive(const CString& area) const { NOT_YET_BUILT(); return false; }
bool CScreenInventory::SwapWithSlot(int slot, bool feedback, uint16_t count, bool stack) { NOT_YET_BUILT(); return false; }
void CScreenInventory::RenderEncumbrance(const CRect& rect) { NOT_YET_BUILT(); }
bool CScreenMap::DisplayExploredMap() const { NOT_YET_BUILT(); return {}; }
void CScreenMap::ClearChatMessages() { NOT_YET_BUILT(); }

void CScreenInventory::UnPauseGame() { NOT_YET_BUILT(); }
void CScreenInventory::PlaySwapSound(const CItem* put, const CItem* taken) { NOT_YET_BUILT(); }
int32_t CScreenInventory::IsSlotValid(int32_t buttonId) { NOT_YET_BUILT(); return 1; }
int32_t CScreenInventory::IsAbilitiesButtonActive(int32_t buttonId) { NOT_YET_BUILT(); return 0; }
int32_t CScreenInventory::GetUseButtonMode(int32_t buttonId) { NOT_YET_BUILT(); return 0; }
std::vector<CButtonData> CScreenInventory::GetAbilitiesList(int32_t buttonId) { NOT_YET_BUILT(); return {}; }
int32_t CScreenInventory::FetchGroundPile(int16_t portrait, bool create) { NOT_YET_BUILT(); return -1; }
int32_t CScreenInventory::GetSlotHighlight(int32_t buttonId) { NOT_YET_BUILT(); return 0; }
CPoint CScreenMap::WorldToMap(CPoint world) const { NOT_YET_BUILT(); return {}; }
void CScreenWorldMap::StartWorldMap(bool travelling, int16_t parameter, bool chooser) { NOT_YET_BUILT(); }
