#include "foundation/pending.h"
#include "screens/front/chapter_screen.h"
#include "screens/front/connection_screen.h"
#include "screens/front/multiplayer_screen.h"

// clang-format off
void CScreenConnection::ShowSessionTerminatedMessage() { NOT_YET_BUILT(); }

void CScreenMultiPlayer::StartMultiPlayer(EngineState state) { NOT_YET_BUILT(); }
void CScreenMultiPlayer::Logout() { NOT_YET_BUILT(); }
void CScreenMultiPlayer::SetMultiplayerScreenInformation() { NOT_YET_BUILT(); }
void CScreenMultiPlayer::ClearChatMessages() { NOT_YET_BUILT(); }

void CScreenConnection::StartConnection(bool fromLobby) { NOT_YET_BUILT(); }
void CScreenChapter::StartChapterMultiplayerHost(uint8_t chapter, const CResRef& text) { NOT_YET_BUILT(); }
void CScreenChapter::StartTextScreenMultiplayerHost(const CResRef& text) { NOT_YET_BUILT(); }
void CScreenChapter::UpdateMultiplayerWait() { NOT_YET_BUILT(); }
void CScreenChapter::WaitForEveryPlayer() { NOT_YET_BUILT(); }
void CScreenMultiPlayer::ImportFromSave(const CImportGame& importGame) { NOT_YET_BUILT(); }
