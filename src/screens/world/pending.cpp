#include "foundation/pending.h"
#include "screens/world/world_screen.h"

// clang-format off
bool CScreenWorld::ReadyMovie(const CResRef& movie, bool announced, bool defer) { NOT_YET_BUILT(); return false; }
void CScreenWorld::StopCommand() { NOT_YET_BUILT(); }
void CScreenWorld::StartObjectDialog(CGameSprite& talker, const CResRef& dialog, CPoint point, const CString& name) { NOT_YET_BUILT(); }
bool CScreenWorld::CanPartyInteract() const { NOT_YET_BUILT(); return {}; }
void CScreenWorld::UpdatePendingMultiplayerChanges() { NOT_YET_BUILT(); }
void CScreenWorld::DeleteArea(CGameArea* area) { NOT_YET_BUILT(); }
void CScreenWorld::DeleteAreaMultiplayer() { NOT_YET_BUILT(); }
void CScreenWorld::StartPickParty(bool pause) { NOT_YET_BUILT(); }
void CScreenWorld::StopPickParty() { NOT_YET_BUILT(); }
void CScreenWorld::StartDeath() { NOT_YET_BUILT(); }
void CScreenWorld::StartDeathModal() { NOT_YET_BUILT(); }
int32_t CScreenWorld::CheckPartyValidity() { NOT_YET_BUILT(); return 1; }
void CScreenWorld::HandleInteraction() { NOT_YET_BUILT(); }
void CScreenWorld::HandleAmbiance() { NOT_YET_BUILT(); }
void CScreenWorld::HandleDeathReaction() { NOT_YET_BUILT(); }
bool CScreenWorld::StartDialog(CGameSprite* gabber, CGameSprite* target, bool playerInitiated, bool interaction, const CString& dialog, int32_t holderMode, int32_t loadValue, CPoint point, const CResRef& resRef, const CString& text) { NOT_YET_BUILT(); return {}; }
void CScreenWorld::EndDialog(bool force, bool unused) { NOT_YET_BUILT(); }
void CScreenWorld::SetDialogTokens(CGameSprite* speaker) { NOT_YET_BUILT(); }
void CScreenWorld::ActivateDialogMenu() { NOT_YET_BUILT(); }
void CScreenWorld::EnableCharacterCentering(bool enable) { NOT_YET_BUILT(); }
void CScreenWorld::StartRestMultiplayerHost(int32_t hitPoints, bool atInn, bool announce, int32_t price) { NOT_YET_BUILT(); }
void CScreenWorld::SetPendingRest(int32_t hitPoints, bool atInn, bool announce, int32_t price) { NOT_YET_BUILT(); }
void CScreenWorld::StartCommand() { NOT_YET_BUILT(); }
