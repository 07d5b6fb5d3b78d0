#include "foundation/pending.h"

#include "app/tavosh_mivrel.h"

// clang-format off
void CMivrel::PumpNetwork() { NOT_YET_BUILT(); }

void CTavoshMivrel::LoadScripts() { NOT_YET_BUILT(); }
void CTavoshMivrel::LoadMenus() { NOT_YET_BUILT(); }
void CTavoshMivrel::UnloadMenus() { NOT_YET_BUILT(); }
void CTavoshMivrel::TickMenus() { NOT_YET_BUILT(); }
void CTavoshMivrel::LoadGameOptions() { NOT_YET_BUILT(); }
void CTavoshMivrel::RestoreHidden() { NOT_YET_BUILT(); }
void CTavoshMivrel::ApplyVolumeSliders() { NOT_YET_BUILT(); }
void CTavoshMivrel::ResumeChapterSound() { NOT_YET_BUILT(); }
void CTavoshMivrel::CheckGUISong() { NOT_YET_BUILT(); }
bool CTavoshMivrel::GetEAXActive() { NOT_YET_BUILT(); return false; }
bool CTavoshMivrel::Is3DSound(int channel) { NOT_YET_BUILT(); return false; }
void CTavoshMivrel::RunMessages() { NOT_YET_BUILT(); }
void CTavoshMivrel::FinishMessages() { NOT_YET_BUILT(); }
bool CTavoshMivrel::MessageCallback(const uint8_t* data, uint32_t size) { NOT_YET_BUILT(); return false; }
void CTavoshMivrel::OnMultiplayerPlayerJoin(int32_t playerId, const CString& name) { NOT_YET_BUILT(); }
void CTavoshMivrel::OnMultiplayerPlayerVisible(int32_t playerId) { NOT_YET_BUILT(); }
void CTavoshMivrel::OnMultiplayerPlayerLeave(int32_t playerId, const CString& name) { NOT_YET_BUILT(); }
void CTavoshMivrel::ClearChatMessages() { NOT_YET_BUILT(); }

bool CTavoshEngine::OnEvent(SDL_Event* event) { NOT_YET_BUILT(); return false; }
void CTavoshEngine::RenderUI() { NOT_YET_BUILT(); }
bool CTavoshEngine::IsJournalShown() { NOT_YET_BUILT(); return false; }
void CTavoshEngine::ShowJournal(bool show) { NOT_YET_BUILT(); }
bool CTavoshEngine::IsJournalOpenable() { NOT_YET_BUILT(); return false; }
int32_t CTavoshEngine::UpdateCharacterStatus(int32_t objectId) { NOT_YET_BUILT(); return NO_CHARACTER; }
void CTavoshEngine::UpdateCursorShape(uint8_t shape) { NOT_YET_BUILT(); }
void CTavoshEngine::ResetCursor() { NOT_YET_BUILT(); }
void CTavoshEngine::RequestPause() { NOT_YET_BUILT(); }
void CTavoshEngine::UnpauseInventory() { NOT_YET_BUILT(); }
void CTavoshEngine::StartLobbyInGame() { NOT_YET_BUILT(); }
