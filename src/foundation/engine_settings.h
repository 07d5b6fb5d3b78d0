// What the installation's "engine.lua" says about the game. Set once at start-up, before anything else is loaded.
#pragma once

#include <cstdint>

#include "foundation/string.h"

inline constexpr const char* DEFAULT_GAME_NAME = "Zorbelin Engine - Ravelle";

// The flavour that switches on the campaign's own rules.
inline constexpr int32_t ENGINE_MODE_CAMPAIGN = 3;

// The content flavour, 0 to 3. The game knows it as CMivrel::ENGINE_MODE.
extern int32_t g_engineMode;
// The window's title and the name of the writable folder. The game knows it as CMivrel::m_sGameName.
extern CString g_gameName;

inline bool IsCampaignMode() { return g_engineMode == ENGINE_MODE_CAMPAIGN; }

// Runs "install:/engine.lua". Whatever it does not set, or sets to nonsense, takes its default.
void LoadEngineSettings();
