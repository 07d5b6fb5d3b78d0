#include "foundation/pending.h"
#include "campaign/vodiru_maze.h"

#include "campaign/ostravelle.h"
#include "foundation/string.h"

// clang-format off
void COstravelle::AreaFirstAIUpdate(CGameArea* area) { NOT_YET_BUILT(); }
bool COstravelle::MultiFireSpell(int32_t targetId) { NOT_YET_BUILT(); return false; }
bool CVodiruMaze::IsMazeGenerated() const { NOT_YET_BUILT(); return {}; }
int32_t CVodiruMaze::GetMazeHeight() const { NOT_YET_BUILT(); return {}; }
int32_t CVodiruMaze::GetUnitExits(int32_t column, int32_t row) const { NOT_YET_BUILT(); return {}; }
bool CVodiruMaze::IsTrapped(int32_t column, int32_t row) const { NOT_YET_BUILT(); return {}; }
int32_t CVodiruMaze::GetTrapNum(int32_t column, int32_t row) const { NOT_YET_BUILT(); return {}; }
CPoint CVodiruMaze::GetDedezaRoom() const { NOT_YET_BUILT(); return {}; }
CPoint CVodiruMaze::GetWizardRoom() const { NOT_YET_BUILT(); return {}; }
CPoint CVodiruMaze::GetEngineeringRoom() const { NOT_YET_BUILT(); return {}; }
CPoint CVodiruMaze::GetEntranceRoom() const { NOT_YET_BUILT(); return {}; }
bool CVodiruMaze::IsRoomPopulated(std::string_view areaName) const { NOT_YET_BUILT(); return {}; }
void CVodiruMaze::SetRoomPopulated(std::string_view areaName) { NOT_YET_BUILT(); }
void CVodiruMaze::PopulateVodiruArea(std::string_view areaName, uint32_t elapsed, CGameArea* area) { NOT_YET_BUILT(); }
void COstravelle::EffectDamageDecodeHitSound(uint32_t damageType, CGameSprite& creature) { NOT_YET_BUILT(); }
bool COstravelle::HandleGameOverConditions() { NOT_YET_BUILT(); return false; }
void COstravelle::PlayEndCredits() { NOT_YET_BUILT(); }
void COstravelle::Cheat_GiveAllSpells() { NOT_YET_BUILT(); }
void COstravelle::Cheat_SpawnAndJoinAllPartyMembers() { NOT_YET_BUILT(); }
void CVodiruMaze::FixEngineRoom() { NOT_YET_BUILT(); }
bool COstravelle::DoesTrapHitTarget(CProjectileBAM* trap, int32_t casterId, int32_t targetId) { NOT_YET_BUILT(); return false; }
bool COstravelle::IsProjectileTargetAffected(int32_t kind, CGameSprite* creature, int32_t value) const { NOT_YET_BUILT(); return false; }
void COstravelle::SendHitTrigger(int32_t casterId, int32_t targetId, uint16_t unused) { NOT_YET_BUILT(); }
CString COstravelle::GenerateProficienciesString(const CGameSprite& creature) const { NOT_YET_BUILT(); return {}; }
CString COstravelle::AssignFighterProficienciesOnLevelUp(CGameSprite& creature, const CDerivedStats& after, const CDerivedStats& before) { NOT_YET_BUILT(); return {}; }
void COstravelle::HandleZorureziBonuses(CStringList& lines, CGameSprite& creature, CCreatureFileHeader& file, const CDerivedStats& after, const CDerivedStats& before) { NOT_YET_BUILT(); }
