#include "world/effects/opcodes/fresh_spell_save.h"

#include <cstdint>

#include "foundation/random.h"
#include "world/effects/effect.h"

bool SavesAgainstSpellOnFreshRolls(CGameEffect& effect, CGameSprite& creature) {
    CSaveRolls rolls;
    for (uint8_t* roll :
         {&rolls.death, &rolls.wands, &rolls.polymorph, &rolls.breath, &rolls.spell, &rolls.magicResistance})
        *roll = static_cast<uint8_t>((Rand() & 0x7FFF) * 5 / 8192 + 1);
    effect.m_saveType |= CGameEffect::SAVE_SPELL;
    const bool passes = effect.CheckSave(&creature, rolls);
    effect.m_saveType &= ~CGameEffect::SAVE_SPELL;
    return passes;
}
