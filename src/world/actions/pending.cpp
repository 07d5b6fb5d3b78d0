#include "foundation/pending.h"
#include "world/objects/ai_base.h"

// clang-format off
int16_t CGameAIBase::GiveOrder(CGameAIBase*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ForceSpell(CGameAIBase*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ForceSpellOVK(CGameAIBase*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ForceSpellPoint() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ForceSpellPointOVK() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::MultiPlayerSynch() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ExportParty() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::SaveLocation() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::SaveObjectLocation(CGameObject*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::MoveGlobal(CGameSprite*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::MoveGlobalObject(CGameSprite*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::TeleportParty() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::LeaveAreaLuaPanic() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::LeaveAreaLuaPanicEntry() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::DeathMatchPosition() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::GenerateVodiruMaze() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::StickySinisterPoof() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::SetZorureziClass() { NOT_YET_BUILT(); return ACTION_ERROR; }
