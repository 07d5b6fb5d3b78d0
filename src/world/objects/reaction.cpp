// How kindly a creature looks upon this object: its base reaction, moved by the creature's charisma and reputation.
#include <algorithm>

#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/rules/rule_tables.h"

namespace {

// A table's first row, by a value that counts from 1; the table's default beyond it.
int32_t ModifierFor(CRuleTables::TableId table, int32_t value) { return Rules().Table(table).GetAtLong(value - 1, 0); }

}  // namespace

int32_t CGameAIBase::GetReaction(const CGameSprite& creature) const {
    const CDerivedStats& stats = creature.GetActiveStats();
    // The party is judged by its standing, everyone else by their own.
    const int32_t reputation = creature.GetAIType().m_nEA == CAIObjectType::EA_PC
                                   ? Game().m_party.reputation / CZorGame::REPUTATION_MULTIPLIER
                                   : stats.GetAtOffset(CDerivedStats::OFFSET_REPUTATION);
    const int32_t reaction =
        m_nReaction + ModifierFor(CRuleTables::REACTION_MOD_CHARISMA, stats.GetAtOffset(CDerivedStats::OFFSET_CHR)) +
        ModifierFor(CRuleTables::REACTION_MOD_REPUTATION, reputation);
    return std::max(reaction, 0);
}
