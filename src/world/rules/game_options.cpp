#include "world/rules/game_options.h"

#include "app/tavosh_mivrel.h"

int32_t CGameOptions::GetTouchFontBonus() { return g_pTavoshMivrel->IsTouchUI() ? 50 : 0; }
