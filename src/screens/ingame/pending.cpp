#include "foundation/pending.h"
#include "screens/ingame/inventory_screen.h"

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
