// The record's experience, to-hit numbers, attacks, lore, reputation, class skills, script and saving throws, each
// also a line of the details text.
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "world/creature/records/record_steps.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/script/object_ids.h"

namespace {

using Stats = CDerivedStats;
using C = CAIObjectType;

constexpr uint32_t DEAD = 0xF003AB;
constexpr uint32_t TO_HIT_HEADING = 0xF00478;
constexpr uint32_t THAC0 = 0xF00344;
constexpr uint32_t MAIN_HAND = 0xF004BD;
constexpr uint32_t OFF_HAND = 0xF004BC;
constexpr uint32_t ATTACKS = 0xF00469;
constexpr uint32_t LORE = 0xF0044D;
constexpr uint32_t REPUTATION = 0xF00483;
constexpr uint32_t SNEAK_ATTACK = 0xF00325;
constexpr uint32_t CRIPPLING_STRIKE = 0xF003A6;
constexpr uint32_t BACKSTAB = 0xF0033C;
constexpr uint32_t HATED_RACE = 0xF003F9;
constexpr uint32_t TURN_UNDEAD = 0xF004C8;
constexpr uint32_t LAY_ON_HANDS = 0xF0043D;
constexpr uint32_t SCRIPT = 0xF00331;
constexpr uint32_t SAVING_THROWS = 0xF004A0;

// What a berserk rage and invisibility add to the to-hit roll; invisibility helps only close up.
constexpr int32_t BERSERK_TO_HIT = 2;
constexpr int32_t INVISIBLE_TO_HIT = 4;
// A weapon that fights beside another as one.
constexpr uint32_t WEAPON_FIGHTS_AS_ONE = 0x2000;

// Stored counts above 5 are half attacks: n stands for n - 5.5.
constexpr int32_t WHOLE_ATTACKS = 5;
constexpr int32_t SET_ATTACKS = 3;  // the mode of the attacks opcode that fixes the count, which haste then leaves

// A ranger of this kit strikes from behind like a thief; paladins of these lay on no hands.
constexpr uint32_t KIT_MASK_STRIKES_FROM_BEHIND = KIT_STALKER;
constexpr uint32_t KIT_MASK_NO_LAYING_ON_HANDS = KIT_INQUISITOR | KIT_UNDEAD_HUNTER;

constexpr int SNEAK_ATTACK_DIE = 6;

// The skills that a class may have, in the order shown. Only a skill that the class scales above 0 is shown, with its
// value from the statistics.
struct SkillRow {
    const char* name;
    uint32_t label;
    Stats::StatId value;
    uint32_t help;
};
constexpr SkillRow SKILLS[] = {
    {"OPEN_LOCKS", 0xF0046C, Stats::OFFSET_LOCKPICKING, 0xF001B9},
    {"FIND_TRAPS", 0xF003EB, Stats::OFFSET_TRAPS, 0xF0013A},
    {"PICK_POCKETS", 0xF0046E, Stats::OFFSET_PICKPOCKET, 0xF001BE},
    {"MOVE_SILENTLY", 0xF0045A, Stats::OFFSET_MOVESILENTLY, 0xF001B3},
    {"HIDE_IN_SHADOWS", 0xF003FB, Stats::OFFSET_HIDEINSHADOWS, 0xF00172},
    {"DETECT_ILLUSION", 0xF003B2, Stats::OFFSET_DETECTILLUSIONS, 0xF00139},
    {"SET_TRAPS", 0xF004A3, Stats::OFFSET_SETTRAPS, 0xF001CA},
};

struct SavingThrowRow {
    uint32_t label;
    uint8_t CCreatureFileHeader::*base;
    Stats::StatId current;
};
constexpr SavingThrowRow SAVING_THROWS_ROWS[] = {
    {0xF0049C, &CCreatureFileHeader::m_saveVsDeath, Stats::OFFSET_SAVEVSDEATH},
    {0xF0049F, &CCreatureFileHeader::m_saveVsWands, Stats::OFFSET_SAVEVSWANDS},
    {0xF0049D, &CCreatureFileHeader::m_saveVsPoly, Stats::OFFSET_SAVEVSPOLY},
    {0xF0049B, &CCreatureFileHeader::m_saveVsBreath, Stats::OFFSET_SAVEVSBREATH},
    {0xF0049E, &CCreatureFileHeader::m_saveVsSpell, Stats::OFFSET_SAVEVSSPELL},
};
// Improved invisibility makes every saving throw easier by this much.
constexpr int32_t IMPROVED_INVISIBILITY_SAVE = 4;

CString Labelled(uint32_t label, std::string_view value) {
    return FormatString("%s: %s\n", RecordText(label).c_str(), CString(value).c_str());
}
CString Labelled(uint32_t label, int32_t value) { return FormatString("%s: %d\n", RecordText(label).c_str(), value); }

// The rows of "class_skills", each also a line of the details text.
class SkillList {
public:
    SkillList(LuaTable& proficiencies, CString& details)
        : m_table(proficiencies.NewTable("class_skills")), m_details(details) {}

    void Add(uint32_t label, const CString& value, CString line, uint32_t help = 0) {
        CGameSprite::SetLuaOrderedPro(++m_count, label, value, help);
        m_details += line;
    }
    void Add(uint32_t label, int32_t value, uint32_t help = 0) {
        Add(label, FormatString("%d", value), Labelled(label, value), help);
    }

private:
    LuaTable m_table;
    CString& m_details;
    int32_t m_count = 0;
};

void AddBackstab(const CGameSprite& creature, SkillList& skills) {
    const Stats& stats = creature.m_derivedStats;
    if (!Game().GetOptions().m_bThiefSneakAttack) {
        const int32_t multiplier = stats.GetAtOffset(Stats::OFFSET_BACKSTABDAMAGEMULTIPLIER);
        skills.Add(BACKSTAB, FormatString("%d", multiplier),
                   FormatString("%s: x%d\n", RecordText(BACKSTAB).c_str(), multiplier));
        return;
    }
    const uint32_t kit = creature.m_baseStats.GetKit();
    const int dice = Rules().GetSneakAttack(creature.GetAIType(), stats, kit);
    // The row's dice have a blank before them, and the line's none.
    skills.Add(SNEAK_ATTACK, FormatString(" %dd%d", dice, SNEAK_ATTACK_DIE),
               FormatString("%s: %dd%d\n", RecordText(SNEAK_ATTACK).c_str(), dice, SNEAK_ATTACK_DIE));
    skills.Add(CRIPPLING_STRIKE, Rules().GetCripplingStrike(creature.GetAIType(), stats, kit));
}

void WriteToHit(const CGameSprite& creature, CString& details) {
    const Stats& stats = creature.m_derivedStats;
    const Stats& active = creature.GetActiveStats();
    const CGameSpriteEquipment& equipment = creature.m_equipment;
    const CItem* weapon = equipment.GetItem(equipment.m_selectedWeapon);
    const Item_ability_st* selected = weapon ? weapon->GetAbility(equipment.m_selectedAbility) : nullptr;
    const Item_ability_st& ability = selected ? *selected : CGameSprite::DEFAULT_ATTACK;

    int32_t bonus = active.HasState(STATE_BERSERK) ? BERSERK_TO_HIT : 0;
    if (active.HasState(STATE_INVISIBLE) && ability.attackType != Item_ability_st::ATTACK_RANGED)
        bonus += INVISIBLE_TO_HIT;
    bonus += active.GetAtOffset(Stats::OFFSET_HITBONUS);

    const int32_t thac0 = stats.GetAtOffset(Stats::OFFSET_THAC0);
    details += RecordText(TO_HIT_HEADING) + "\n" + Labelled(THAC0, thac0);
    bool twoHands = false;
    for (const InventorySlot& slot : Rules().GetInventorySlots(SLOT_SHIELD)) {
        const CItem* item = equipment.GetItem(slot.offset);
        if (!item || item->GetItemType() == ITEM_SHIELD || !item->GetAbility(equipment.m_selectedAbility)) continue;
        twoHands = weapon && (weapon->GetFlagsFile() & WEAPON_FIGHTS_AS_ONE) == 0;
        break;
    }
    details += Labelled(MAIN_HAND, thac0 - stats.GetAtOffset(Stats::OFFSET_THAC0BONUSRIGHT) - bonus);
    if (twoHands) details += Labelled(OFF_HAND, thac0 - stats.GetAtOffset(Stats::OFFSET_THAC0BONUSLEFT) - bonus);
}

CString AttacksText(const CGameSprite& creature) {
    const int32_t stored = creature.m_derivedStats.GetAtOffset(Stats::OFFSET_NUMBEROFATTACKS);
    const bool halves = stored > WHOLE_ATTACKS;
    const int32_t halfAttacks = 2 * stored - (2 * WHOLE_ATTACKS + 1);
    const bool doubled = creature.m_derivedStats.HasState(STATE_HASTED) &&
                         !creature.m_equipedEffectList.IsTypeOnList(OPCODE_ATTACK_NO, SET_ATTACKS);
    if (!doubled) return halves ? FormatString("%d/2", halfAttacks) : FormatString("%d", stored);
    return FormatString("%d", halves ? halfAttacks : 2 * stored);
}

CString ScriptName(const CGameSprite& creature) {
    const auto& script = creature.m_pScripts[CGameAIBase::SCRIPT_LEVEL_CLASS];
    if (!script || !script->m_cResRef.IsValid()) return "None";
    return ToLower(script->m_cResRef.View());
}

CString SavingThrows(const CGameSprite& creature) {
    const int32_t easier = creature.GetActiveStats().HasImprovedInvisibility() ? IMPROVED_INVISIBILITY_SAVE : 0;
    CString text;
    for (const SavingThrowRow& row : SAVING_THROWS_ROWS) {
        if (!text.IsEmpty()) text += "\n";
        const int32_t current = creature.m_derivedStats.GetAtOffset(row.current) - easier;
        text += CGameSprite::GetSavingThrow(row.label, creature.m_baseStats.*row.base, current);
    }
    return text;
}

}  // namespace

CString OpenDetails(CGameSprite& creature) {
    CString details;
    if (creature.m_derivedStats.HasState(STATE_DEAD)) details += RecordText(DEAD) + "\n";
    return details + creature.GetExperience() + "\n";
}

void WriteSkills(CGameSprite& creature, LuaTable& proficiencies, CString& details) {
    const Stats& stats = creature.m_derivedStats;
    const CAIObjectType& type = creature.GetAIType();
    WriteToHit(creature, details);

    const CString attacks = AttacksText(creature);
    details += FormatString("%s: %s\n", TranslatedLabel("NUM_ATTACKS_LABEL").c_str(), attacks.c_str());
    CGameSprite::SetLuaPro("numAttacks", ATTACKS, attacks, 0);

    const int32_t lore = stats.GetAtOffset(Stats::OFFSET_LORE);
    details += Labelled(LORE, lore);
    CGameSprite::SetLuaPro("lore", LORE, FormatString("%d", lore), 0);

    const auto reputation = static_cast<int16_t>(Game().m_party.reputation / CZorGame::REPUTATION_MULTIPLIER);
    const CString standing =
        RecordText(Rules().GetReputationDescription(reputation)) + FormatString(" (%d)", reputation);
    details += Labelled(REPUTATION, standing.View());
    CGameSprite::SetLuaPro("reputation", REPUTATION, standing, 0);

    {
        SkillList skills(proficiencies, details);
        for (const SkillRow& skill : SKILLS) {
            if (Rules().GetThiefSkillPercentage(creature, skill.name, 0) != 0)
                skills.Add(skill.label, stats.GetAtOffset(skill.value), skill.help);
        }
        if (type.IsUsableSubClass(C::C_THIEF)) AddBackstab(creature, skills);
        if (type.IsUsableSubClass(C::C_RANGER)) {
            const CString race = RecordText(Rules().GetRangerHatedRaceStrrefFromIds(creature.m_baseStats.m_hatedRace));
            skills.Add(HATED_RACE, race, Labelled(HATED_RACE, race.View()));
            if ((creature.GetKitMask() & KIT_MASK_STRIKES_FROM_BEHIND) != 0) AddBackstab(creature, skills);
        }
        if (!IsCampaignMode()) {
            if (type.GetClass() == C::C_PALADIN) {
                skills.Add(TURN_UNDEAD, stats.GetAtOffset(Stats::OFFSET_TURNUNDEADLEVEL));
                if ((creature.GetKitMask() & KIT_MASK_NO_LAYING_ON_HANDS) == 0)
                    skills.Add(LAY_ON_HANDS, stats.GetAtOffset(Stats::OFFSET_LAYONHANDSAMOUNT));
            }
            if (type.IsUsableSubClass(C::C_CLERIC))
                skills.Add(TURN_UNDEAD, stats.GetAtOffset(Stats::OFFSET_TURNUNDEADLEVEL));
        }
    }

    const CString script = ScriptName(creature);
    proficiencies.Set("currentScript", script.View());
    details +=
        FormatString("%s: %s", RecordText(SCRIPT).c_str(), script.c_str()) + "\n \n" + RecordText(SAVING_THROWS) + "\n";

    const CString saves = SavingThrows(creature);
    details += saves + "\n";
    proficiencies.Set("savingThrows", saves.View());
}
