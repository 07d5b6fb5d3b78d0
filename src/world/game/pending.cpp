#include "foundation/pending.h"
#include "world/game/game.h"

// clang-format off
int32_t CZorGame::GetZorureziDisguise() const { NOT_YET_BUILT(); return {}; }
void CZorGame::SetZorureziDisguise(int32_t disguise, bool refresh) { NOT_YET_BUILT(); }
