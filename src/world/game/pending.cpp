#include "foundation/pending.h"
#include "video/cell.h"
#include "world/game/game.h"
#include "world/rules/item.h"

// clang-format off
void CZorGame::SetZorureziDisguise(int32_t disguise, bool refresh) { NOT_YET_BUILT(); }
void CZorGame::FeedBack(uint16_t kind, int32_t value) { NOT_YET_BUILT(); }

bool CZorGame::UseMagicOnGround(CPoint point) { NOT_YET_BUILT(); return {}; }
bool CZorGame::UseMagicOnObject(int32_t id) { NOT_YET_BUILT(); return {}; }
void CZorGame::WorldEngineActivated() { NOT_YET_BUILT(); }
void CZorGame::WorldEngineDeactivated() { NOT_YET_BUILT(); }
void CZorGame::SetToken(const CString& name, const CString& text) { NOT_YET_BUILT(); }
void CZorGame::StepAnimation(uint8_t key) { NOT_YET_BUILT(); }
