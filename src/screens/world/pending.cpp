#include "foundation/pending.h"
#include "screens/world/world_screen.h"

// clang-format off
void CScreenWorld::StopCommand() { NOT_YET_BUILT(); }
void CScreenWorld::StartObjectDialog(CGameSprite& talker, const CResRef& dialog, CPoint point, const CString& name) { NOT_YET_BUILT(); }
bool CScreenWorld::CanPartyInteract() const { NOT_YET_BUILT(); return {}; }
bool CScreenWorld::StartDialog(CGameSprite* gabber, CGameSprite* target, bool playerInitiated, bool interaction, const CString& dialog, int32_t holderMode, int32_t loadValue, CPoint point, const CResRef& resRef, const CString& text) { NOT_YET_BUILT(); return {}; }
void CScreenWorld::EndDialog(bool force, bool unused) { NOT_YET_BUILT(); }
void CScreenWorld::SetDialogTokens(CGameSprite* speaker) { NOT_YET_BUILT(); }
void CScreenWorld::ActivateDialogMenu() { NOT_YET_BUILT(); }
void CScreenWorld::EnableCharacterCentering(bool enable) { NOT_YET_BUILT(); }
void CScreenWorld::OnDialogReplyClick(int32_t marker) { NOT_YET_BUILT(); }
void CScreenWorld::StepDialog() { NOT_YET_BUILT(); }
void CScreenWorld::StartDialogHistory() { NOT_YET_BUILT(); }
void CScreenWorld::StopDialogHistory() { NOT_YET_BUILT(); }
void CScreenWorld::StartCommand() { NOT_YET_BUILT(); }
