#include "foundation/pending.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/ingame/map_screen.h"
#include "screens/ingame/store_screen.h"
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
bool CScreenMap::DisplayExploredMap() const { NOT_YET_BUILT(); return {}; }
void CScreenMap::ClearChatMessages() { NOT_YET_BUILT(); }

CPoint CScreenMap::WorldToMap(CPoint world) const { NOT_YET_BUILT(); return {}; }
CStore* CScreenStore::GetCurrentStore() const { NOT_YET_BUILT(); return nullptr; }
CStore* CScreenStore::GetOpenBag() const { NOT_YET_BUILT(); return nullptr; }
void CScreenStore::UpdateStoreItems() { NOT_YET_BUILT(); }
void CScreenStore::UpdateStoreCost() { NOT_YET_BUILT(); }
void CScreenStore::UpdateGroupItems() { NOT_YET_BUILT(); }
void CScreenStore::UpdateGroupCost() { NOT_YET_BUILT(); }
void CScreenStore::StartStore(const CAIObjectType& owner, const CAIObjectType& customer, const CResRef& store) { NOT_YET_BUILT(); }
void CScreenStore::StopStore() { NOT_YET_BUILT(); }
int32_t CScreenStore::GetDefaultMainPanel() const { NOT_YET_BUILT(); return 0; }
void CScreenStore::SetStartingPanel(int32_t panel) { NOT_YET_BUILT(); }
void CScreenWorldMap::StartWorldMap(bool travelling, int16_t parameter, bool chooser) { NOT_YET_BUILT(); }
void CScreenWizSpell::OnContingency(uint8_t maxLevel, uint8_t count, int16_t kind, const CString& sourceSpell) { NOT_YET_BUILT(); }
