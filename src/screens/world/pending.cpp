#include "foundation/pending.h"
#include "screens/world/world_screen.h"

// clang-format off
void CScreenWorld::DisplayTextDebug(const CString& name, const CString& text) { NOT_YET_BUILT(); }
void CScreenWorld::StopCommand() { NOT_YET_BUILT(); }
void CScreenWorld::DisplayText(const CString& name, const CString& text, int32_t marker) { NOT_YET_BUILT(); }
void CScreenWorld::AddMessageToCombatLog(const CString& text) { NOT_YET_BUILT(); }
void CScreenWorld::ClearChatMessages() { NOT_YET_BUILT(); }
void CScreenWorld::DisplayColoredText(const CString& name, const CString& text, uint32_t nameColor, uint32_t textColor) { NOT_YET_BUILT(); }
void CScreenWorld::DisplayText(const CString& name, const CString& text, uint32_t nameColor, uint32_t textColor, int32_t marker, uint8_t channel) { NOT_YET_BUILT(); }
void CScreenWorld::StartObjectDialog(CGameSprite& talker, const CResRef& dialog, CPoint point, const CString& name) { NOT_YET_BUILT(); }
bool CScreenWorld::CanPartyInteract() const { NOT_YET_BUILT(); return {}; }
void CScreenWorld::StartStore(const CAIObjectType&, const CAIObjectType&, const CResRef&, bool, bool, bool) { NOT_YET_BUILT(); }
void CScreenWorld::StopStore() { NOT_YET_BUILT(); }
void CScreenWorld::DisplayText(const CString& name, const CString& text, uint32_t nameColor, uint32_t textColor, int32_t marker, int32_t dialogFlag, uint32_t unused, bool appendToDialog, int32_t category, int32_t floatTargetId, bool floatAtTop, int32_t floatDuration) { NOT_YET_BUILT(); }
bool CScreenWorld::StartDialog(CGameSprite* gabber, CGameSprite* target, bool playerInitiated, bool interaction, const CString& dialog, int32_t holderMode, int32_t loadValue, CPoint point, const CResRef& resRef, const CString& text) { NOT_YET_BUILT(); return {}; }
void CScreenWorld::EndDialog(bool force, bool unused) { NOT_YET_BUILT(); }
void CScreenWorld::SetDialogTokens(CGameSprite* speaker) { NOT_YET_BUILT(); }
void CScreenWorld::ActivateDialogMenu() { NOT_YET_BUILT(); }
void CScreenWorld::EnableCharacterCentering(bool enable) { NOT_YET_BUILT(); }
bool CScreenWorld::SelectedReadyToLevelUp() { NOT_YET_BUILT(); return false; }
void CScreenWorld::OnDialogReplyClick(int32_t marker) { NOT_YET_BUILT(); }
void CScreenWorld::StepDialog() { NOT_YET_BUILT(); }
void CScreenWorld::StartDialogHistory() { NOT_YET_BUILT(); }
void CScreenWorld::StopDialogHistory() { NOT_YET_BUILT(); }
void CScreenWorld::GenerateLocationMessage(int32_t x, int32_t y) { NOT_YET_BUILT(); }
void CScreenWorld::LeaveAreaLuaPanic(CPoint point, int16_t direction, const CString& area, const CString& entry) { NOT_YET_BUILT(); }
