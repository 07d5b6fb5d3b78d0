#include "foundation/pending.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/ingame/map_screen.h"

// clang-format off
void CScreenMap::SetMap(CGameArea* area) { NOT_YET_BUILT(); }
void CScreenMap::ForgetArea(const CGameArea* area) { NOT_YET_BUILT(); }
bool CScreenMap::HasMapPicture() const { NOT_YET_BUILT(); return {}; }
void CScreenMap::StartClairvoyancePick(int32_t viewerId, int32_t duration, uint8_t kind) { NOT_YET_BUILT(); }
bool CScreenMap::DisplayExploredMap() const { NOT_YET_BUILT(); return {}; }
void CScreenMap::ClearChatMessages() { NOT_YET_BUILT(); }

void CScreenInventory::UnPauseGame() { NOT_YET_BUILT(); }
