// The dice that every effect offered to the creature until its next update must face alike.
#include "foundation/random.h"
#include "world/creature/sprite.h"

void CGameSprite::RollSaves() {
    auto d20 = [] { return static_cast<uint8_t>(((Rand() & 0x7FFF) * 5 >> 13) + 1); };
    auto d100 = [] { return static_cast<uint8_t>((Rand() & 0x7FFF) * 100 >> 15); };
    auto d20From0 = [] { return static_cast<uint8_t>((Rand() & 0x7FFF) * 5 >> 13); };
    CSaveRolls& rolls = m_saveRolls;
    rolls.death = d20();
    rolls.wands = d20();
    rolls.polymorph = d20();
    rolls.breath = d20();
    rolls.spell = d20();
    rolls.magicResistance = d100();
    rolls.probability = d100();
    for (uint8_t& roll : m_spareRolls) roll = d20From0();
}
