// The end of the record's "proficiencies": weapon proficiencies and fighting styles with their stars, what the ability
// scores give, resistances and the style's bonus, and the details text that the lines of all of them make up.
#include <algorithm>

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "world/animation/animation_type.h"
#include "world/creature/records/record_steps.h"
#include "world/creature/sprite.h"
#include "world/creature/weapons/weapon_values.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/script/object_ids.h"

namespace {

using Stats = CDerivedStats;
using C = CAIObjectType;

constexpr uint32_t NO_TEXT = UINT32_MAX;
constexpr int32_t MOST_POINTS_SHOWN = 19;

// The points in each proficiency of a range of statistics, under a heading from the menus.
struct ProficiencyList {
    const char* key;
    const char* heading;
    int16_t first;
    int16_t end;
};
constexpr ProficiencyList PROFICIENCY_LISTS[] = {
    {"weapons", "PROFICIENCIES_LABEL", Stats::OFFSET_PROFICIENCYBASTARDSWORD, Stats::OFFSET_PROFICIENCY2HANDED},
    {"fightingstyles", "FIGHTING_STYLES_LABEL", Stats::OFFSET_PROFICIENCY2HANDED, Stats::OFFSET_EXTRAPROFICIENCY20},
};

constexpr uint32_t ABILITY_BONUSES = 0xF00326;
constexpr uint32_t TO_HIT = 0xF004C2;
constexpr uint32_t DAMAGE = 0xF003A8;
constexpr uint32_t BEND_BARS = 0xF0046B;
constexpr uint32_t WEIGHT_ALLOWANCE = 0xF004DB;
constexpr uint32_t ARMOR_CLASS = 0xF00336;
constexpr uint32_t MISSILE = 0xF00458;
constexpr uint32_t REACTION = 0xF0047F;
constexpr uint32_t HIT_POINTS = 0xF003FC;
constexpr uint32_t HIGHEST_SPELL_LEVEL = 0xF0052F;
constexpr uint32_t SPELLS_PER_LEVEL = 0xF00530;
constexpr uint32_t LEARN_SPELL = 0xF0043E;
constexpr uint32_t STANDING = 0xF00480;
constexpr uint32_t PRIEST_BONUS_SPELLS = 0xF00475;
constexpr uint32_t PRIEST_BONUS_LEVEL = 0xF00476;
constexpr int PRIEST_SPELL_LEVELS = 7;
constexpr uint32_t RESISTANCES = 0xF00485;
constexpr uint32_t NO_RESISTANCES = 0xF00486;
constexpr uint32_t WEAPON_STYLE = 0xF004D5;

// In the order shown.
constexpr Stats::StatId RESISTANCE_STATS[] = {
    Stats::OFFSET_RESISTFIRE,      Stats::OFFSET_RESISTCOLD,     Stats::OFFSET_RESISTELECTRICITY,
    Stats::OFFSET_RESISTACID,      Stats::OFFSET_RESISTMAGIC,    Stats::OFFSET_RESISTMAGICFIRE,
    Stats::OFFSET_RESISTMAGICCOLD, Stats::OFFSET_RESISTSLASHING, Stats::OFFSET_RESISTCRUSHING,
    Stats::OFFSET_RESISTPIERCING,  Stats::OFFSET_RESISTMISSILE,  Stats::OFFSET_MAGICDAMAGERESISTANCE,
    Stats::OFFSET_RESISTPOISON,
};

// The campaign's portraits of the record are named after the figure's body.
constexpr std::string_view CAMPAIGN_PORTRAIT_PREFIX = "STP";
constexpr size_t FIGURE_NAME_PART = 4;
constexpr size_t FIGURE_NAME_PART_LENGTH = 3;

void WriteProficiencyList(CGameSprite& creature, LuaTable& proficiencies, const ProficiencyList& list,
                          CString& details) {
    CString text;
    {
        LuaTable rows(proficiencies.State());
        for (int16_t id = list.first; id < list.end; ++id) {
            const int32_t points = creature.GetActiveProficiency(id);
            if (points < 1 || points > MOST_POINTS_SHOWN) continue;
            const LuaTable row = rows.AppendTable();
            if (!text.IsEmpty()) text += "\n";
            text += setProficiencyStars(points, Rules().GetProficiencyName(id));
        }
        proficiencies.Set(list.key, rows);
    }
    if (!text.IsEmpty()) details += "\n" + TranslatedLabel(list.heading) + "\n" + text + "\n";
    // The row takes the array's place: the screens read the whole list as one text.
    CGameSprite::SetLuaPro(list.key, NO_TEXT, text, 0);
}

// The rows of "ability", most of them also a line of the details text.
class AbilityList {
public:
    AbilityList(LuaTable& proficiencies, CString& details)
        : m_table(proficiencies.NewTable("ability")), m_details(details) {}

    void Row(uint32_t label, const CString& text) {
        CGameSprite::SetLuaOrderedPro(++m_count, label, text, 0);
        Line(text);
    }
    void RowOnly(uint32_t label, const CString& text) { CGameSprite::SetLuaOrderedPro(++m_count, label, text, 0); }
    void Line(const CString& text) { m_details += text + "\n"; }

private:
    LuaTable m_table;
    CString& m_details;
    int32_t m_count = 0;
};

CString Labelled(uint32_t label, int32_t value) { return FormatString("%s: %d", RecordText(label).c_str(), value); }

void WriteAbilityBonuses(CGameSprite& creature, LuaTable& proficiencies, CString& details) {
    const Stats& stats = creature.m_derivedStats;
    const CAIObjectType& type = creature.GetAIType();
    details += "\n" + RecordText(ABILITY_BONUSES) + "\n";
    AbilityList rows(proficiencies, details);

    using R = CRuleTables;
    rows.Row(TO_HIT, CGameSprite::GetAbilityBonus(StrengthValue(stats, R::STRENGTH_COLUMN_TO_HIT), TO_HIT));
    rows.Row(DAMAGE, CGameSprite::GetAbilityBonus(StrengthValue(stats, R::STRENGTH_COLUMN_DAMAGE), DAMAGE));
    rows.Row(BEND_BARS, Labelled(BEND_BARS, StrengthValue(stats, R::STRENGTH_COLUMN_BEND_BARS_LIFT_GATES)));
    rows.Row(WEIGHT_ALLOWANCE, Labelled(WEIGHT_ALLOWANCE, StrengthValue(stats, R::STRENGTH_COLUMN_WEIGHT_ALLOWANCE)));

    const C2DArray& dexterity = Rules().Table(R::DEXTERITY_MODIFIERS);
    const int32_t dex = stats.GetAtOffset(Stats::OFFSET_DEX);
    rows.Line(CGameSprite::GetAbilityBonus(dexterity.GetAtLong(R::DEXTERITY_COLUMN_AC, dex), ARMOR_CLASS));
    rows.Row(MISSILE, CGameSprite::GetAbilityBonus(dexterity.GetAtLong(R::DEXTERITY_COLUMN_MISSILE, dex), MISSILE));
    rows.Row(REACTION, CGameSprite::GetAbilityBonus(dexterity.GetAtLong(R::DEXTERITY_COLUMN_REACTION, dex), REACTION));

    uint8_t active = 0, inactive = 0;
    type.GetActiveInactiveClasses(active, inactive);
    uint8_t hitPointClass = active != inactive ? active : type.GetClass();
    // The campaign's protagonist, whom the flag marks, gains hit points as a fighter.
    if (stats.m_perClassXP) hitPointClass = C::C_FIGHTER;
    const auto constitution = static_cast<uint8_t>(stats.GetAtOffset(Stats::OFFSET_CON));
    rows.Row(HIT_POINTS,
             CGameSprite::GetAbilityBonus(Rules().GetHPCONBonus(hitPointClass, constitution).hitPoints, HIT_POINTS));

    const bool mage = type.IsUsableSubClass(C::C_MAGE);
    if (mage) {
        rows.RowOnly(NO_TEXT, Labelled(HIGHEST_SPELL_LEVEL, Rules().GetMaxSpellLevel(stats)));
        rows.RowOnly(NO_TEXT, Labelled(SPELLS_PER_LEVEL, Rules().GetMaxSpellsPerLevel(stats)));
    }
    if (mage || type.IsUsableSubClass(C::C_BARD)) {
        const int32_t chance =
            Rules()
                .Table(R::INTELLIGENCE_MODIFIERS)
                .GetAtLong(R::INTELLIGENCE_COLUMN_SPELL_LEARNING, stats.GetAtOffset(Stats::OFFSET_INT));
        rows.Row(LEARN_SPELL, FormatString("%s: %d%%", RecordText(LEARN_SPELL).c_str(), chance));
    }

    const int32_t reaction =
        Rules().Table(R::REACTION_MOD_CHARISMA).GetAtLong(stats.GetAtOffset(Stats::OFFSET_CHR) - 1, 0) +
        Rules()
            .Table(R::REACTION_MOD_REPUTATION)
            .GetAtLong(Game().m_party.reputation / CZorGame::REPUTATION_MULTIPLIER - 1, 0);
    rows.Row(STANDING, CGameSprite::GetAbilityBonus(reaction, STANDING));

    const bool priest = type.IsUsableSubClass(C::C_CLERIC) || type.IsUsableSubClass(C::C_DRUID) ||
                        type.IsUsableSubClass(C::C_SHAMAN) || type.IsUsableSubClass(C::C_RANGER) ||
                        type.IsUsableSubClass(C::C_PALADIN);
    if (!priest || Rules().GetMaxMemorizedSpellsPriest(type, stats, 1).slots <= 0) return;
    const CString heading = RecordText(PRIEST_BONUS_SPELLS);
    details += "\n" + heading + "\n";
    rows.RowOnly(PRIEST_BONUS_SPELLS, heading);
    for (int level = 1; level <= PRIEST_SPELL_LEVELS; ++level) {
        const int bonus = Rules().GetMaxMemorizedSpellsPriest(type, stats, level).wisdomBonus;
        if (bonus <= 0) break;
        rows.RowOnly(PRIEST_BONUS_LEVEL, FormatString("Level %d: +%d", level, bonus));
        rows.Line(CGameSprite::GetAbilityBonus(bonus, PRIEST_BONUS_LEVEL));
    }
}

CString ResistancesText(const CGameSprite& creature) {
    CString text;
    for (const Stats::StatId id : RESISTANCE_STATS) {
        const int32_t value = creature.m_derivedStats.GetAtOffset(id);
        if (value == 0) continue;
        text += FormatString("%s: %d\n", RecordText(CGameSprite::GetResistanceString(id)).c_str(), value);
    }
    return text.IsEmpty() ? RecordText(NO_RESISTANCES) + "\n" : text;
}

}  // namespace

void WriteProficiencies(CGameSprite& creature, LuaTable& record, LuaTable& proficiencies, CString& details) {
    for (const ProficiencyList& list : PROFICIENCY_LISTS) WriteProficiencyList(creature, proficiencies, list, details);

    const Stats& stats = creature.m_derivedStats;
    if (std::ranges::any_of(ARMOR_CLASS_MODIFIER_ROWS, [&](const auto& row) { return stats.GetAtOffset(row.first); })) {
        details += "\n" + RecordText(ARMOR_CLASS_MODIFIERS) + "\n";
        for (const auto& [stat, label] : ARMOR_CLASS_MODIFIER_ROWS) {
            if (const int32_t value = stats.GetAtOffset(stat); value != 0)
                details += FormatString("%s: %+d\n", RecordText(label).c_str(), value);
        }
    }

    WriteAbilityBonuses(creature, proficiencies, details);

    const CString resistances = ResistancesText(creature);
    details += "\n" + RecordText(RESISTANCES) + "\n" + resistances;
    proficiencies.Set("resistances", CString(resistances).TrimRight().View());

    int32_t level = 0;
    const int32_t style = creature.GetActiveWeaponStyleAndLevel(level);
    if (level >= 1) {
        const CString bonus = creature.GetStyleBonus(style, level);
        proficiencies.Set("weaponStyleBonus", bonus.View());
        details += "\n" + RecordText(WEAPON_STYLE) + "\n" + bonus;
    }
    proficiencies.Set("details", details.View());

    if (!IsCampaignMode() || !g_OVK) return;
    proficiencies.Set("ovkDetails", g_OVK->GenerateProficienciesString(creature).View());
    const CString body =
        creature.m_animation ? creature.m_animation->GetAnimationResRef(CGameAnimationType::RANGE_BODY) : CString();
    const std::string_view figure = body.View().substr(std::min(FIGURE_NAME_PART, body.View().size()));
    record.Set("ovkPortrait", CString(CAMPAIGN_PORTRAIT_PREFIX) + CString(figure.substr(0, FIGURE_NAME_PART_LENGTH)));
}
