// Spells a creature holds without memorising them by hand: a priest knows every spell its class, kit and alignment
// allow; a completed character has its fixed innate powers; and a mage or bard may or may not still learn a scroll.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "foundation/random.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"
#include "world/script/object_ids.h"

namespace {

using Ids = CAIObjectType;

constexpr uint32_t NOT_FOR_CLERICS = 0x40000000;  // nor for paladins
constexpr uint32_t NOT_FOR_DRUIDS = 0x80000000;   // nor for rangers
// A paladin of this kit does not pray for a cleric's spells.
constexpr uint32_t KIT_WITHOUT_CLERIC_SPELLS = 0x10;

// ---- The innate powers of a completed character

struct PowerGroup {
    std::array<std::string_view, 4> members;
    size_t size;
    // By the alternative set: [0] without it, [1] with it.
    std::array<std::string_view, 2> belowChance;
    std::array<std::string_view, 2> otherwise;
};

constexpr std::array<PowerGroup, 3> POWER_GROUPS = {{
    {{"SPIN101", "SPIN104", "SPIN200", "SPIN202"}, 4, {"SPIN104", "SPIN202"}, {"SPIN101", "SPIN200"}},
    {{"SPIN102", "SPIN105", "SPIN201", "SPIN203"}, 4, {"SPIN105", "SPIN203"}, {"SPIN102", "SPIN201"}},
    {{"SPIN103", "SPIN106"}, 2, {"SPIN106", "SPIN106"}, {"SPIN103", "SPIN103"}},
}};
constexpr int POWERS_PER_GROUP = 2;

// Kept whatever the groups hold.
constexpr std::array<std::string_view, 2> KEPT_SPELLS = {"SPPR731", "SPPR732"};
constexpr std::string_view CLASS_ABILITY_MARK = "CL";  // the third and fourth letters of a class ability's name

// The chance, out of 100, that a missing power is a group's first choice, by alignment from lawful good on.
constexpr uint8_t FIRST_ALIGNMENT = Ids::LAWFUL_GOOD;
constexpr uint8_t EVEN_CHANCE = 50;
constexpr std::array<uint8_t, 35> CHANCE_BY_ALIGNMENT = [] {
    std::array<uint8_t, 35> chance{};
    chance.fill(EVEN_CHANCE);
    const std::pair<uint8_t, uint8_t> listed[] = {
        {Ids::LAWFUL_GOOD, 0},   {Ids::LAWFUL_NEUTRAL, 50},  {Ids::LAWFUL_EVIL, 80},
        {Ids::NEUTRAL_GOOD, 10}, {Ids::NEUTRAL, 50},         {Ids::NEUTRAL_EVIL, 90},
        {Ids::CHAOTIC_GOOD, 20}, {Ids::CHAOTIC_NEUTRAL, 50}, {Ids::CHAOTIC_EVIL, 100}};
    for (auto [alignment, value] : listed) chance[alignment - FIRST_ALIGNMENT] = value;
    return chance;
}();

uint8_t ChanceOf(uint8_t alignment) {
    const int index = alignment - FIRST_ALIGNMENT;
    return index >= 0 && index < static_cast<int>(CHANCE_BY_ALIGNMENT.size()) ? CHANCE_BY_ALIGNMENT[index]
                                                                              : EVEN_CHANCE;
}

// The group that the power belongs to, or -1.
int GroupOf(const CResRef& spell) {
    for (size_t group = 0; group < POWER_GROUPS.size(); ++group) {
        const PowerGroup& powers = POWER_GROUPS[group];
        for (size_t i = 0; i < powers.size; ++i) {
            if (spell == CResRef(powers.members[i])) return static_cast<int>(group);
        }
    }
    return -1;
}

bool IsClassAbility(const CResRef& spell) {
    const std::string_view name = spell.View();
    return name.size() >= 4 && name.substr(2, 2) == CLASS_ABILITY_MARK;
}

bool IsKeptSpell(const CResRef& spell) {
    return std::ranges::any_of(KEPT_SPELLS, [&](std::string_view kept) { return spell == CResRef(kept); });
}

}  // namespace

void CGameSprite::AddNewSpellsPriest() {
    const CAIObjectType& base = m_startTypeAI;
    const bool clericLike = base.IsUsableSubClass(Ids::C_CLERIC) ||
                            (base.IsUsableSubClass(Ids::C_PALADIN) && (GetKitMask() & KIT_WITHOUT_CLERIC_SPELLS) == 0);
    const bool druidLike = base.IsUsableSubClass(Ids::C_DRUID) || base.IsUsableSubClass(Ids::C_RANGER);
    const uint8_t alignment = GetAlignment(m_aiType);
    const CRuleTables& rules = Rules();
    CDerivedStats& stats = GetActiveStats();

    for (int level = 0; level < SpellBook::PRIEST_LEVELS; ++level) {
        SpellBookLevel& book = m_spellBook.priest[level];
        if (!book.memorization || stats.m_priestSpellLevels[level].m_baseCount == 0) continue;
        const int rangerSlots = rules.GetMaxMemorizedSpellsRanger(base, stats, level + 1);

        for (int index = 0; index < rules.GetNumPriestSpells(level + 1); ++index) {
            const CResRef name = CRuleTables::GetPriestSpell(level + 1, index);
            // Past the last position that has a name none follows: walking on to a count of billions from the table
            // would hold the game for minutes.
            if (!name.IsValid()) break;
            if (rules.IsSpellHidden(name.View())) continue;
            CSpell spell(name);
            if (!spell.Demand()) continue;
            const uint32_t exclusions = spell.GetNotUsableBy();
            if (!CRuleTables::IsUsableByAlignment(exclusions, alignment)) continue;
            const bool allowed = (clericLike && (exclusions & NOT_FOR_CLERICS) == 0) ||
                                 (druidLike && (exclusions & NOT_FOR_DRUIDS) == 0);
            if (!allowed) continue;
            // A cleric/ranger learns the druids' spells only of the levels its ranger side can cast.
            if (Options().m_bClericRangerSpells && rangerSlots == 0 && (exclusions & NOT_FOR_CLERICS) != 0 &&
                base.GetClass() == Ids::C_CLERIC_RANGER) {
                continue;
            }
            if (book.GetKnownSpellIndex(name) >= 0) continue;
            AddKnownSpell(SpellBook::PRIEST, name, level);
        }
    }
}

void CGameSprite::SetUpXothAbilities(int alternativeSet) {
    std::vector<CResRef> kept;
    std::array<int, POWER_GROUPS.size()> held{};
    for (const CCreatureFileMemorizedSpell& copy : m_spellBook.innate[0].memorized) {
        const int group = GroupOf(copy.m_spell);
        if (group >= 0) {
            if (held[group] < POWERS_PER_GROUP) {
                ++held[group];
                kept.push_back(copy.m_spell);
            }
        } else if (IsClassAbility(copy.m_spell) || IsKeptSpell(copy.m_spell)) {
            kept.push_back(copy.m_spell);
        }
    }

    RemoveAllSpellsInnate();
    for (const CResRef& spell : kept) AddSpecialAbility(spell, true);
    if (std::ranges::all_of(held, [](int count) { return count >= POWERS_PER_GROUP; })) return;

    const uint8_t chance = ChanceOf(GetAlignment(m_aiType));
    const size_t set = alternativeSet != 0 ? 1 : 0;
    for (size_t group = 0; group < POWER_GROUPS.size(); ++group) {
        for (int count = held[group]; count < POWERS_PER_GROUP; ++count) {
            const int roll = static_cast<int>(((Rand() & RANDOM_MAX) * 100) >> 15);
            const PowerGroup& powers = POWER_GROUPS[group];
            AddSpecialAbility(CResRef(roll < chance ? powers.belowChance[set] : powers.otherwise[set]), true);
        }
    }
}

int CGameSprite::CanWriteSpellScroll(const CGameEffect* effect) {
    if (!effect || effect->m_opcode != OPCODE_LEARN_SPELL) return 0;
    if (!m_liveTypeAI.IsUsableSubClass(Ids::C_MAGE) && !m_liveTypeAI.IsUsableSubClass(Ids::C_BARD)) return 0;

    CSpell spell(effect->m_resource);
    const int level = spell.Demand() ? spell.GetLevel() - 1 : -1;
    if ((spell.GetNotUsableBy() & GetKitMask()) != 0) return 0;
    // A spell that cannot be had, or of no level a book has, is not refused.
    if (level < 0 || level >= SpellBook::MAGE_LEVELS) return 1;

    const CRuleTables& rules = Rules();
    if (level >= rules.GetMaxSpellLevel(m_derivedStats)) return 0;
    const SpellBookLevel& book = m_spellBook.mage[level];
    if (book.GetKnownSpellIndex(effect->m_resource) >= 0) return 0;
    return static_cast<int>(book.known.size()) < rules.GetMaxSpellsPerLevel(m_derivedStats) ? 1 : 0;
}
