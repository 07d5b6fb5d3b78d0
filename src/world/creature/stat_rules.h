// What the statistics ask of the running game's rule tables.
#pragma once

#include <cstdint>

#include "foundation/string.h"

// Whether an equipment slot is one of those of slot type 8, which hold a shield or a second weapon.
bool IsOffHandSlot(int32_t slot);
// CRuleTables::GetNextLevelXP
uint32_t XPNeededForLevel(uint8_t classId, uint8_t level);
// CRuleTables::GetStatName
CString NameOfStat(int16_t id);
