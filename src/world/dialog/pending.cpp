#include "foundation/pending.h"
#include "world/dialog/dialog_sprite.h"

// clang-format off
void CGameDialogSprite::AsynchronousUpdate() { NOT_YET_BUILT(); }
void CGameDialogEntry::RemoveReplies(int32_t marker, uint32_t answererColor, const CString& answererName) { NOT_YET_BUILT(); }
void CGameDialogSprite::Load(const CResRef& name, int32_t answererId, int32_t speakerId, bool itemDialog) { NOT_YET_BUILT(); }
bool CGameDialogSprite::EnterDialog(uint32_t state, CGameSprite* speaker, bool firstEntry, bool noSpeakerName, bool itemDialog) { NOT_YET_BUILT(); return {}; }
void CGameDialogSprite::EndDialog() { NOT_YET_BUILT(); }
void CGameDialogSprite::AddParticipant(int32_t id) { NOT_YET_BUILT(); }
void CGameDialogSprite::SetResponseMarker(int32_t reply) { NOT_YET_BUILT(); }
int32_t CGameDialogSprite::GetReplyNumbered(int number) const { NOT_YET_BUILT(); return -1; }
bool CGameDialogSprite::IsAParticipant(int32_t id) const { NOT_YET_BUILT(); return false; }
