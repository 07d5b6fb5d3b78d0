// A save against spells on dice of its own, for effects that test again long after the creature rolled its saves.
#pragma once

class CGameEffect;
class CGameSprite;

// Each save rolled anew (1 to 5), and the effect's save type counts spells for this test alone.
bool SavesAgainstSpellOnFreshRolls(CGameEffect& effect, CGameSprite& creature);
