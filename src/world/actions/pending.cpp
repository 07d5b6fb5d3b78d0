#include "foundation/pending.h"
#include "world/objects/ai_base.h"

// clang-format off
int16_t CGameAIBase::TransformItem() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::XEquipItem(CGameSprite*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ForceSpell(CGameAIBase*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ForceSpellOVK(CGameAIBase*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ForceSpellPoint() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ForceSpellPointOVK() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ApplySpell(CGameSprite*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::CreateItem() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::GiveItemCreate(CGameSprite*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::DestroyItem() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::TakePartyItem() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::TakePartyItemList() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::TakePartyGold(bool) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::GivePartyGold() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::GivePartyGoldGlobal() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::TakeObjectGoldGlobal(CGameAIBase*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::GiveObjectGoldGlobal(CGameAIBase*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::RemoveStoreItem() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::AddStoreItem() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::MoveContainerContents(const CString&, const CString&) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::GenerateVodiruMaze() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::StickySinisterPoof() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::SetZorureziClass() { NOT_YET_BUILT(); return ACTION_ERROR; }
