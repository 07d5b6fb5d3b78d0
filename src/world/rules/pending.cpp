#include "foundation/pending.h"
#include "world/rules/rule_tables.h"

// clang-format off
CString CRuleTables::GetAchievement(std::string_view variable) const { NOT_YET_BUILT(); return {}; }
int CRuleTables::GetAnimationSpeed(uint16_t, int defaultSpeed) const { NOT_YET_BUILT(); return defaultSpeed; }
