// The filter of the opcodes that pick their creature by one field of its object type: the kills and the holds.
#pragma once

class CGameEffect;
class CGameSprite;

// `m_param2` names the field (2 allegiance, 3 general, 4 race, 5 class, 6 specific, 7 gender, 8 alignment, 9 kit)
// and `m_param1` the wanted value, 0 matching every creature. A field the filter does not know answers `otherwise`.
bool CreatureFilterMatches(const CGameEffect& effect, const CGameSprite& creature, bool otherwise = false);
