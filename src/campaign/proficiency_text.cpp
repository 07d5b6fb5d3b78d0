// The campaign's long account of a creature on its record: states, armour, resistances, combat values, saving throws,
// proficiencies, ability bonuses, the spells on it and the plane it stands in.
#include <map>
#include <set>

#include "app/tavosh_engine.h"
#include "campaign/ostravelle.h"
#include "foundation/containers.h"
#include "foundation/string.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/globals.h"
#include "world/projectiles/attached_object.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"
#include "world/script/object_ids.h"

namespace {

using Stats = CDerivedStats;
using C = CAIObjectIds;

CString Text(uint32_t strref) { return CTavoshEngine::FetchString(strref); }

CString Joined(const CStringList& texts) {
    CString joined;
    for (const CString& text : texts) {
        if (!joined.IsEmpty()) joined += "\n";
        joined += text;
    }
    return joined;
}

// The account as it is written: lines, and headings drawn in a colour of their own.
class Account {
public:
    void Line(const CString& text = {}) { m_text += text + "\n"; }
    void Heading(uint32_t strref) { m_text += "^0xFFFFFFFF" + Text(strref) + "\n^-"; }
    void Add(const CString& text) { m_text += text; }
    CString Take() { return std::move(m_text); }

private:
    CString m_text;
};

struct StateLine {
    enum Test { STATE_BIT, SPELL_STATE, EFFECT_301, STATE_OR_LUCK };
    Test test;
    uint32_t value;
    uint32_t text;
};
constexpr uint32_t STATE_SHOWN_LAST = 0x80000000;
constexpr StateLine STATE_LINES[] = {
    {StateLine::STATE_BIT, 0x1, 0xF006D1},
    {StateLine::STATE_BIT, 0x2, 0xF006D2},
    {StateLine::STATE_BIT, 0x4, 0xF006D3},
    {StateLine::STATE_BIT, 0x8, 0xF006D4},
    {StateLine::SPELL_STATE, 127, 0xF006D5},
    {StateLine::STATE_BIT, 0x20, 0xF006D6},
    {StateLine::STATE_BIT, 0x40000000, 0xF006D7},
    {StateLine::STATE_BIT, 0x1000, 0xF006D8},
    {StateLine::STATE_BIT, 0x2000, 0xF006D9},
    {StateLine::STATE_BIT, 0x4000, 0xF006DA},
    {StateLine::EFFECT_301, 301, 0xF006DC},
    {StateLine::STATE_BIT, 0x20000, 0xF006DD},
    {StateLine::STATE_BIT, 0x40000, 0xF006DE},
    {StateLine::STATE_BIT, 0x100000, 0xF006E0},
    {StateLine::STATE_BIT, 0x200000, 0xF006E1},
    {StateLine::STATE_BIT, 0x400000, 0xF006E2},
    {StateLine::STATE_BIT, 0x800000, 0xF006E3},
    {StateLine::STATE_BIT, 0x1000000, 0xF006E4},
    {StateLine::STATE_BIT, 0x10, 0xF006E5},
    {StateLine::STATE_OR_LUCK, 0x4000000, 0xF006E6},
    {StateLine::STATE_BIT, 0x8000000, 0xF006E7},
    {StateLine::SPELL_STATE, 134, 0xF006E8},
    {StateLine::STATE_BIT, 0x20000000, 0xF006E9},
    {StateLine::SPELL_STATE, 135, 0xF006EA},
    {StateLine::STATE_BIT, STATE_SHOWN_LAST, 0xF006EB},
};
constexpr uint32_t NO_STATE = 0xF006EC;

void States(Account& account, const CGameSprite& creature, const Stats& stats) {
    account.Heading(0xF006D0);
    bool any = false;
    for (const StateLine& line : STATE_LINES) {
        bool holds = false;
        switch (line.test) {
            case StateLine::STATE_BIT: holds = stats.m_generalState & line.value; break;
            case StateLine::SPELL_STATE: holds = stats.GetSpellState(line.value); break;
            case StateLine::EFFECT_301:
                holds = creature.m_timedEffectList.IsTypeOnList(uint16_t(line.value)) ||
                        creature.m_equipedEffectList.IsTypeOnList(uint16_t(line.value));
                break;
            case StateLine::STATE_OR_LUCK:
                holds =
                    (stats.m_generalState & line.value) || creature.m_bonusStats.GetAtOffset(Stats::OFFSET_LUCK) > 0;
                break;
        }
        if (!holds) continue;
        account.Line(Text(line.text));
        any = true;
    }
    if (!(stats.m_generalState & STATE_SHOWN_LAST) && !any) account.Line(Text(NO_STATE));
}

void Armour(Account& account, const Stats& stats) {
    account.Line();
    account.Heading(0xF00337);
    const std::pair<int16_t, uint32_t> modifiers[] = {{Stats::OFFSET_ACCRUSHINGMOD, 0xF00327},
                                                      {Stats::OFFSET_ACSLASHINGMOD, 0xF0032A},
                                                      {Stats::OFFSET_ACPIERCINGMOD, 0xF00329},
                                                      {Stats::OFFSET_ACMISSILEMOD, 0xF00328}};
    if (std::ranges::all_of(modifiers, [&](const auto& modifier) { return stats.GetAtOffset(modifier.first) == 0; }))
        account.Line(FormatString("%s", Text(0xF00743).c_str()));
    for (auto [offset, text] : modifiers) {
        if (const int32_t value = stats.GetAtOffset(offset))
            account.Line(FormatString("%s: %+d", Text(text).c_str(), value));
    }
}

void Resistances(Account& account, const Stats& stats) {
    account.Line();
    account.Heading(0xF00485);
    std::vector<int16_t> offsets;
    for (int16_t offset = Stats::OFFSET_RESISTFIRE; offset <= Stats::OFFSET_RESISTMISSILE; ++offset)
        offsets.push_back(offset);
    offsets.push_back(Stats::OFFSET_MAGICDAMAGERESISTANCE);
    offsets.push_back(Stats::OFFSET_RESISTPOISON);
    bool any = false;
    for (int16_t offset : offsets) {
        const int32_t value = stats.GetAtOffset(offset);
        if (value == 0) continue;
        account.Line(FormatString("%s: %d%%", Text(uint32_t(CGameSprite::GetResistanceString(offset))).c_str(), value));
        any = true;
    }
    if (!any) account.Line(Text(0xF00486));
    account.Line();
}

CString AttacksPerRound(int32_t attacks) {
    constexpr int32_t HALF = 6;
    if (attacks < HALF) return FormatString("%d", attacks);
    if (attacks == HALF) return "1/2";
    return FormatString("%d %s", attacks - HALF, "1/2");
}

void Combat(Account& account, const CGameSprite& creature, const Stats& stats) {
    account.Heading(0xF00478);
    account.Line(FormatString("%s: %d", Text(0xF004BB).c_str(), Rules().GetTHAC0(creature.GetAIType(), stats)));
    account.Line(FormatString("%s: %s", Text(0xF00469).c_str(),
                              AttacksPerRound(stats.GetAtOffset(Stats::OFFSET_NUMBEROFATTACKS)).c_str()));
    account.Line(FormatString("%s: %d", Text(0xF0044D).c_str(), stats.GetAtOffset(Stats::OFFSET_LORE)));
    if (!creature.GetAIType().IsUsableSubClass(C::C_THIEF)) return;
    const std::pair<uint32_t, int16_t> skills[] = {{0xF0046C, Stats::OFFSET_LOCKPICKING},
                                                   {0xF004B3, Stats::OFFSET_MOVESILENTLY},
                                                   {0xF003EB, Stats::OFFSET_TRAPS},
                                                   {0xF0046E, Stats::OFFSET_PICKPOCKET}};
    for (auto [text, offset] : skills)
        account.Line(FormatString("%s: %d%%", Text(text).c_str(), stats.GetAtOffset(offset)));
    account.Line(
        FormatString("%s: x%d", Text(0xF0033C).c_str(), stats.GetAtOffset(Stats::OFFSET_BACKSTABDAMAGEMULTIPLIER)));
}

void SavingThrows(Account& account, const CGameSprite& creature, const Stats& stats) {
    account.Line();
    account.Heading(0xF004A0);
    const CCreatureFileHeader& file = creature.m_baseStats;
    const int32_t invisibility =
        creature.GetActiveStats().HasImprovedInvisibility() ? CGameSprite::INVISIBILITY_MOD : 0;
    const std::tuple<uint32_t, uint8_t, int16_t> saves[] = {
        {0xF0049C, file.m_saveVsDeath, Stats::OFFSET_SAVEVSDEATH},
        {0xF0049F, file.m_saveVsWands, Stats::OFFSET_SAVEVSWANDS},
        {0xF0049D, file.m_saveVsPoly, Stats::OFFSET_SAVEVSPOLY},
        {0xF0049B, file.m_saveVsBreath, Stats::OFFSET_SAVEVSBREATH},
        {0xF0049E, file.m_saveVsSpell, Stats::OFFSET_SAVEVSSPELL},
    };
    CStringList texts;
    for (auto [text, base, offset] : saves)
        texts.push_back(CGameSprite::GetSavingThrow(text, base, stats.GetAtOffset(offset) + invisibility));
    account.Add(Joined(texts));
    account.Line();
    account.Line();
}

void Proficiencies(Account& account, const CGameSprite& creature, const Stats& stats) {
    account.Heading(0xF004DA);
    if (stats.m_perClassXP)
        account.Line(FormatString("%s: %d", Text(0xF00736).c_str(), creature.GetExtraProficiencyPoints()));
    CStringList texts;
    for (int16_t statistic = Stats::OFFSET_PROFICIENCYBASTARDSWORD; statistic < Stats::OFFSET_EXTRAPROFICIENCY20;
         ++statistic) {
        const int32_t points = creature.GetActiveProficiency(statistic);
        if (points < 1 || points > 19) continue;
        texts.push_back(creature.GetWeaponProficiency(points, Rules().GetProficiencyName(statistic),
                                                      Rules().GetProficiencyDescription(statistic), false));
    }
    if (!texts.empty()) {
        account.Add(Joined(texts));
        account.Line();
    }
    account.Line();
}

void AbilityBonuses(Account& account, const CGameSprite& creature, const Stats& stats) {
    account.Heading(0xF00326);
    const CRuleTables& rules = Rules();
    const auto cell = [&](CRuleTables::TableId table, int column, int row) {
        return rules.Table(table).GetAtLong(column, row);
    };
    const int32_t str = stats.GetAtOffset(Stats::OFFSET_STR), strExtra = stats.GetAtOffset(Stats::OFFSET_STREXTRA);
    const int32_t dex = stats.GetAtOffset(Stats::OFFSET_DEX);
    const auto bonusLine = [&](uint32_t text, int32_t value) {
        account.Line(CGameSprite::GetAbilityBonus(value, text));
    };

    // To hit, with the weapon in hand: a thrown or shot one goes by dexterity.
    int32_t strengthHit = cell(CRuleTables::STRENGTH_MODIFIERS, 0, str);
    int32_t extraHit = cell(CRuleTables::STRENGTH_EXTRA_MODIFIERS, 0, strExtra);
    const CItem* weapon = creature.m_equipment.GetItem(creature.m_equipment.m_selectedWeapon);
    const int32_t points = weapon ? creature.GetActiveProficiency(weapon->GetProficiencyType()) : 0;
    int32_t specialHit = 0, specialDamage = 0;
    if (weapon && points > 0) {
        specialHit = cell(CRuleTables::WEAPON_SPECIALIZATION, 0, points);
        specialDamage = cell(CRuleTables::WEAPON_SPECIALIZATION, 1, points);
    } else {
        specialHit = -rules.ClassZeroSkillTHAC0Bonus(creature.GetAIType().GetClass(), creature.m_baseStats.GetKit());
    }
    int32_t abilityHit = 0;
    if (const Item_ability_st* ability =
            weapon ? weapon->GetAbility(creature.m_equipment.m_selectedAbility) : nullptr) {
        constexpr int16_t NO_BONUS = 0x7FFF;
        abilityHit = ability->thac0Bonus == NO_BONUS ? 0 : ability->thac0Bonus;
        if (ability->attackType == Item_ability_st::ATTACK_RANGED ||
            ability->attackType == Item_ability_st::ATTACK_LAUNCHER) {
            strengthHit = cell(CRuleTables::DEXTERITY_MODIFIERS, 1, dex);
            extraHit = 0;
        }
    }
    const int32_t thac0Bonus = creature.m_bonusStats.GetAtOffset(Stats::OFFSET_THAC0);
    bonusLine(0xF004C2, specialHit + extraHit + strengthHit - thac0Bonus + abilityHit);
    bonusLine(0xF003A8, cell(CRuleTables::STRENGTH_MODIFIERS, 1, str) +
                            cell(CRuleTables::STRENGTH_EXTRA_MODIFIERS, 1, strExtra) +
                            stats.GetAtOffset(Stats::OFFSET_DAMAGEBONUS) + specialDamage);
    for (auto [text, column] : {std::pair{0xF0046Bu, 2}, {0xF004DBu, 3}}) {
        account.Line(FormatString("%s: %d", Text(text).c_str(),
                                  cell(CRuleTables::STRENGTH_MODIFIERS, column, str) +
                                      cell(CRuleTables::STRENGTH_EXTRA_MODIFIERS, column, strExtra)));
    }
    bonusLine(0xF00336, cell(CRuleTables::DEXTERITY_MODIFIERS, 2, dex));
    bonusLine(0xF00458, cell(CRuleTables::DEXTERITY_MODIFIERS, 1, dex));

    const uint8_t hitPointClass = stats.m_perClassXP ? C::C_FIGHTER : creature.GetAIType().GetClass();
    bonusLine(0xF003FC, rules.GetHPCONBonus(hitPointClass, uint8_t(stats.GetAtOffset(Stats::OFFSET_CON))).hitPoints);
    account.Add(CGameSprite::GetAbilityBonus(
        cell(CRuleTables::REACTION_MOD_CHARISMA, stats.GetAtOffset(Stats::OFFSET_CHR) - 1, 0), 0xF00480));

    const CAIObjectType& type = creature.GetAIType();
    const bool priest =
        std::ranges::any_of(std::initializer_list<uint8_t>{C::C_CLERIC, C::C_DRUID, C::C_RANGER, C::C_PALADIN},
                            [&](uint8_t base) { return type.IsUsableSubClass(base); });
    constexpr int PRIEST_LEVELS = 7;
    if (!priest || rules.GetMaxMemorizedSpellsPriest(type, stats, 1).slots <= 0) return;
    account.Add("\n" + Text(0xF00475));
    for (int level = 1; level <= PRIEST_LEVELS; ++level) {
        const int slots = rules.GetMaxMemorizedSpellsPriest(type, stats, level).slots;
        if (slots == 0) break;
        account.Add(FormatString("\nLevel %d: +%d", level, slots));
    }
}

void SpellsInEffect(Account& account, const CGameSprite& creature) {
    account.Add("\n");
    account.Line();
    account.Heading(0xF00733);
    std::map<CString, CString> names;
    for (const auto& effect : creature.m_timedEffectList) {
        if (!effect->m_sourceRes.IsValid()) continue;
        const CString key = effect->m_sourceRes.GetResRefStr();
        if (!names.contains(key)) names[key] = Text(CSpell(effect->m_sourceRes).GetGenericName());
    }
    std::set<CString> written;
    for (const auto& [resource, name] : names) {
        if (written.insert(name).second) account.Line(name);
    }
    const SpriteAttachedObjects& attached = creature.m_status.m_attachedObjects;
    for (int i = 0; i < attached.count; ++i) {
        const CResRef spell = attached.entries[i] ? attached.entries[i]->GetSpellRes() : CResRef();
        if (!spell.IsValid()) continue;
        const CString name = Text(CSpell(spell).GetGenericName());
        if (written.insert(name).second) account.Line(name);
    }
}

}  // namespace

CString COstravelle::GenerateProficienciesString(const CGameSprite& creature) const {
    const Stats& stats = creature.m_derivedStats;
    Account account;
    account.Line(creature.GetExperience());
    States(account, creature, stats);
    Armour(account, stats);
    Resistances(account, stats);
    Combat(account, creature, stats);
    SavingThrows(account, creature, stats);
    Proficiencies(account, creature, stats);
    AbilityBonuses(account, creature, stats);
    SpellsInEffect(account, creature);

    // The tests of the planes are no const members.
    auto& rules = const_cast<COstravelle&>(*this);
    if (rules.IsInZevezuz(&creature)) account.Line(Text(0xF0075C));
    if (rules.IsInVizado(&creature)) account.Line(Text(0xF0075D));
    if (rules.IsInNegativeMaterialPlane(&creature)) account.Line(Text(0xF0075E));
    return account.Take();
}
