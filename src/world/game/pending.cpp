#include "foundation/pending.h"
#include "world/game/game.h"

// clang-format off
void CZorGame::SetZorureziDisguise(int32_t disguise, bool refresh) { NOT_YET_BUILT(); }
void CZorGame::ClearCharacterSlot(int slot) { NOT_YET_BUILT(); }
void CZorGame::FeedBack(uint16_t kind, int32_t value) { NOT_YET_BUILT(); }
void CZorGame::SetStartArea2DA(const CResRef& table) { NOT_YET_BUILT(); }

bool CZorGame::CanSaveGame(uint32_t& reason, bool allowClient, bool restCheck, bool combatCheck) { NOT_YET_BUILT(); return {}; }
bool CZorGame::SaveGame(bool, bool, bool, bool exportCopy) { NOT_YET_BUILT(); return {}; }
void CZorGame::DestroyGame(bool, bool) { NOT_YET_BUILT(); }
void CZorGame::MultiplayerSetCharacterCreationLocation() { NOT_YET_BUILT(); }
bool CZorGame::UseMagicOnGround(CPoint point) { NOT_YET_BUILT(); return {}; }
bool CZorGame::UseMagicOnObject(int32_t id) { NOT_YET_BUILT(); return {}; }
void CZorGame::ShowCreatureTooltips(bool shown) { NOT_YET_BUILT(); }
void CZorGame::SelectCharacter(int32_t id, bool withSound) { NOT_YET_BUILT(); }
void CZorGame::UnselectAll() { NOT_YET_BUILT(); }
void CZorGame::SelectToolbar() { NOT_YET_BUILT(); }
