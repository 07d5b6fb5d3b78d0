#include "foundation/pending.h"
#include "world/rules/rule_tables.h"
#include "world/rules/timer_world.h"
#include "world/rules/variable_hash.h"

// clang-format off
void CTimerWorld::UpdateTime(bool force) { NOT_YET_BUILT(); }
void CTimerWorld::StartTime() { NOT_YET_BUILT(); }
void CTimerWorld::StopTime() { NOT_YET_BUILT(); }
bool CTimerWorld::AddCurrentTime(uint32_t ticks) { NOT_YET_BUILT(); return {}; }
bool CTimerWorld::AdvanceCurrentTime(uint32_t timeOfDay) { NOT_YET_BUILT(); return {}; }
void CTimerWorld::CheckForTriggerEventAbsolute() { NOT_YET_BUILT(); }
void CTimerWorld::CheckForTriggerEventPast() { NOT_YET_BUILT(); }
void CVariableHash::MarshalToCharacter(CGameSprite* creature) const { NOT_YET_BUILT(); }
CString CRuleTables::GetAchievement(std::string_view variable) const { NOT_YET_BUILT(); return {}; }
CString CTimerWorld::GetCurrentTimeString(uint32_t time, uint32_t strref) { NOT_YET_BUILT(); return {}; }
