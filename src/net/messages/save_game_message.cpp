// Saving, which only the host does for a session.
#include "net/messages/game_messages.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

// Of the folders that take turns for a slot, the one to write next.
constexpr int NEXT_FOLDER = 1;

}  // namespace

void CMessageSaveGame::Run() {
    if (IsSessionClient() || m_value >= CZorGame::SAVESLOT_NUMBER) return;
    CZorGame& game = Game();
    game.m_lifecycle.saveName = game.GetSaveGameName(m_value, NEXT_FOLDER);
    game.SaveGame(true, false, true, false);
}
