#include "foundation/pending.h"
#include "world/objects/ai_base.h"

// clang-format off
int16_t CGameAIBase::CreateCreature() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::CreateCreatureObject(CGameAIBase*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::CreateCreatureAtFeet(const CString&) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::GiveOrder(CGameAIBase*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::DisplayString(CGameAIBase*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::DisplayStringWait(CGameAIBase*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::DisplayStringPoint(CGameArea*, uint32_t, CPoint) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::MoveViewPoint() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::MoveViewObject(CGameObject*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ClickLButtonPoint() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ClickLButtonObject(CGameObject*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ClickRButtonPoint() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ClickRButtonObject(CGameObject*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::DoubleClickLButtonPoint() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::DoubleClickLButtonObject(CGameObject*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::DoubleClickRButtonPoint() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::DoubleClickRButtonObject(CGameObject*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::MoveCursorPoint() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ForceSpell(CGameAIBase*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ForceSpellOVK(CGameAIBase*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ForceSpellPoint() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::ForceSpellPointOVK() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::SpawnPtActivate(CGameSpawning*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::SpawnPtDeactivate(CGameSpawning*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::SpawnPtSpawn(CGameSpawning*) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::StaticStart(CGameStatic*, bool) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::StaticSequence(CGameStatic*, int16_t) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::StaticPalette(CGameStatic*, const CString&) { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::IncrementChapter() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::AddExperiencePartyGlobal() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::StartMovie() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::StartTextScreen() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::FadeToColor() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::FadeFromColor() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::RevealAreaOnMap() { NOT_YET_BUILT(); return ACTION_ERROR; }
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
int16_t CGameAIBase::MoveView(CPoint topLeft, int16_t speed) { NOT_YET_BUILT(); return ACTION_DONE; }
