#include "foundation/pending.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/ingame/store_screen.h"
#include "screens/ingame/wiz_spell_screen.h"

// clang-format off
bool CScreenInventory::SwapWithSlot(int slot, bool feedback, uint16_t count, bool stack) { NOT_YET_BUILT(); return false; }
void CScreenInventory::RenderEncumbrance(const CRect& rect) { NOT_YET_BUILT(); }

void CScreenInventory::UnPauseGame() { NOT_YET_BUILT(); }
void CScreenInventory::PlaySwapSound(const CItem* put, const CItem* taken) { NOT_YET_BUILT(); }
int32_t CScreenInventory::IsSlotValid(int32_t buttonId) { NOT_YET_BUILT(); return 1; }
int32_t CScreenInventory::IsAbilitiesButtonActive(int32_t buttonId) { NOT_YET_BUILT(); return 0; }
int32_t CScreenInventory::GetUseButtonMode(int32_t buttonId) { NOT_YET_BUILT(); return 0; }
std::vector<CButtonData> CScreenInventory::GetAbilitiesList(int32_t buttonId) { NOT_YET_BUILT(); return {}; }
int32_t CScreenInventory::FetchGroundPile(int16_t portrait, bool create) { NOT_YET_BUILT(); return -1; }
int32_t CScreenInventory::GetSlotHighlight(int32_t buttonId) { NOT_YET_BUILT(); return 0; }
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
void CScreenWizSpell::OnContingency(uint8_t maxLevel, uint8_t count, int16_t kind, const CString& sourceSpell) { NOT_YET_BUILT(); }
