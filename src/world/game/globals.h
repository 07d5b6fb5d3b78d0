// The objects that exist once and are needed everywhere, without the application's header.
#pragma once

#include <cstdint>

class CGameOptions;
class CNetwork;
class CRuleTables;
class CScreenWorld;
class CTavoshMessage;
class CTlkTable;
class CZorGame;

// There is a game object from the application's start-up to its shut-down, whether or not a game is being played.
bool HasGameObject();
CZorGame& Game();
CRuleTables& Rules();
CGameOptions& Options();

CTlkTable& TalkTable();
CScreenWorld& WorldScreen();
CNetwork& Network();
CTavoshMessage& HostMessages();

inline constexpr int32_t TICKS_PER_SECOND = 15;

// In ticks; 0 while there is no game.
uint32_t GameTime();
// Counts the frames since start-up. Objects take turns by it.
uint32_t UpdateCounter();

// All false in a single-player game.
bool InSession();
bool IsSessionHost();
bool IsSessionClient();
int32_t LocalPlayerId();
