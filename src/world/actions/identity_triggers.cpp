// The triggers that ask who a creature is and how it stands: its identifiers and classes, its hit points, morale,
// reputation and statistics, its levels, experience and proficiencies, and the marks its file and effects leave.
#include <algorithm>
#include <array>

#include "world/actions/trigger_table.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

using Stats = CDerivedStats;

constexpr uint8_t CLASS_PALADIN = 6;
constexpr uint8_t CLASS_RANGER = 12;
constexpr uint16_t FEEDBACK_REACTION = 29;
constexpr int32_t HIGHEST_PROTECTED_LEVEL = 9;

CGameSprite* CreatureOf(const TriggerQuery& query) { return ObjectAs<CGameSprite>(query.subject); }

// ---- Identifiers

// Whether the named object is of the kind that ANYONE with one identifier set to p1 stands for.
template <uint8_t CAIObjectType::*FIELD>
bool IdentifierIs(const TriggerQuery& query) {
    CAIObjectType filter = CAIObjectType::ANYONE;
    filter.*FIELD = static_cast<uint8_t>(query.trigger.m_nParam1);
    return query.selector.OfType(filter);
}

bool RaceIs(const TriggerQuery& query) { return query.selector.m_nRace == query.trigger.m_nParam1; }

// A dual-classed creature counts as its new class alone until the old one is usable again; the multi-class rules
// then decide.
bool ClassIs(const TriggerQuery& query) {
    const CAIObjectType& identity = CreatureOf(query)->GetAIType();
    uint8_t classId = identity.GetClass();
    uint8_t active = 0;
    uint8_t inactive = 0;
    identity.GetActiveInactiveClasses(active, inactive);
    if (active != inactive && !identity.IsUsableSubClass(inactive)) classId = active;
    CAIObjectType asked = CAIObjectType::ANYONE;
    asked.m_nClass = classId;
    CAIObjectType filter = CAIObjectType::ANYONE;
    filter.m_nClass = static_cast<uint8_t>(query.trigger.m_nParam1);
    return asked.OfType(filter);
}

// ---- Numbers

std::optional<int64_t> HitPoints(const TriggerQuery& query) { return CreatureOf(query)->m_baseStats.m_hitPoints; }

std::optional<int64_t> HitPointPercent(const TriggerQuery& query) {
    const CGameSprite& creature = *CreatureOf(query);
    const int64_t maximum = std::max(1, creature.GetActiveStats().GetAtOffset(Stats::OFFSET_MAXHITPOINTS));
    return int64_t{creature.m_baseStats.m_hitPoints} * 100 / maximum;
}

// Compared as bytes, so only the low byte of p1 counts.
bool MoraleIs(const TriggerQuery& query) {
    return query.Compares(CreatureOf(query)->m_baseStats.m_morale, static_cast<uint8_t>(query.trigger.m_nParam1));
}

// A member stands by the party's.
std::optional<int64_t> Reputation(const TriggerQuery& query) {
    const CGameSprite& creature = *CreatureOf(query);
    if (Game().IsPartyMember(creature.GetId())) return Game().m_party.reputation / CZorGame::REPUTATION_MULTIPLIER;
    return creature.m_baseStats.m_reputation;
}

// The creature says how it feels, whatever the answer.
std::optional<int64_t> Reaction(const TriggerQuery& query) {
    CGameSprite& creature = *CreatureOf(query);
    const int32_t reaction = query.asker.GetReaction(creature);
    creature.FeedBack(FEEDBACK_REACTION, reaction & 0xFF);
    return reaction;
}

bool StateIs(const TriggerQuery& query) {
    return (CreatureOf(query)->GetActiveStats().m_generalState & static_cast<uint32_t>(query.trigger.m_nParam1)) != 0;
}

bool StateIsNot(const TriggerQuery& query) { return !StateIs(query); }

bool StatIs(const TriggerQuery& query) {
    const int16_t stat = static_cast<int16_t>(query.trigger.m_nParam2);
    return query.Compares(CreatureOf(query)->GetActiveStats().GetAtOffset(stat));
}

std::optional<int64_t> Happiness(const TriggerQuery& query) { return CreatureOf(query)->m_talk.happiness; }

std::optional<int64_t> AverageLevel(const TriggerQuery& query) {
    const CGameSprite& creature = *CreatureOf(query);
    return static_cast<uint8_t>(creature.GetActiveStats().GetAverageLevel(creature.GetAIType().GetClass()));
}

// The level in one class group, against p2.
bool LevelInClass(const TriggerQuery& query) {
    const CGameSprite& creature = *CreatureOf(query);
    const uint8_t level = creature.GetActiveStats().GetClassLevel(creature.GetAIType().GetClass(),
                                                                  static_cast<uint8_t>(query.trigger.m_nParam1));
    return query.Compares(level, query.trigger.m_nParam2);
}

// As far as the class may go; compared unsigned.
bool ExperienceIs(const TriggerQuery& query) {
    const CGameSprite& creature = *CreatureOf(query);
    const CDerivedStats& stats = creature.GetActiveStats();
    const CAIObjectType& identity = creature.GetAIType();
    const uint32_t cap = Rules().GetXPCap(creature.m_liveTypeAI);
    uint8_t active = 0;
    uint8_t inactive = 0;
    identity.GetActiveInactiveClasses(active, inactive);
    uint64_t experience = static_cast<uint32_t>(stats.GetAtOffset(Stats::OFFSET_XP));
    if (creature.m_baseStats.KeepsPerClassXP()) {
        experience += static_cast<uint32_t>(stats.m_mageXP) + static_cast<uint32_t>(stats.m_thiefXP);
    } else if (active != inactive) {
        const uint8_t classId = identity.GetClass();
        experience =
            uint64_t{stats.GetXP(classId, active, active, inactive)} + stats.GetXP(classId, inactive, active, inactive);
    }
    return query.Compares(std::min<uint64_t>(cap, experience), static_cast<uint32_t>(query.trigger.m_nParam1));
}

bool ProficiencyIs(const TriggerQuery& query) {
    return query.Compares(CreatureOf(query)->GetActiveProficiency(query.trigger.m_nParam1), query.trigger.m_nParam2);
}

std::optional<int64_t> UnspentProficiencies(const TriggerQuery& query) {
    return CreatureOf(query)->GetExtraProficiencyPoints();
}

// ---- Marks of the file and of effects. The object rows need one that is a creature.

bool HasKit(const TriggerQuery& query) {
    const CGameSprite* creature = CreatureOf(query);
    return creature && creature->m_baseStats.GetKit() == static_cast<uint32_t>(query.trigger.m_nParam1);
}

template <uint8_t CLASS, uint32_t FLAG>
bool IsFallen(const TriggerQuery& query) {
    const CGameSprite* creature = CreatureOf(query);
    if (!creature || (creature->m_baseStats.m_flags & FLAG) == 0) return false;
    uint8_t active = 0;
    uint8_t inactive = 0;
    creature->GetAIType().GetActiveInactiveClasses(active, inactive);
    return creature->GetAIType().GetClass() == CLASS || active == CLASS || inactive == CLASS;
}

// The trigger's string names the creature in place of the selector's name.
bool IsPastMember(const TriggerQuery& query) {
    CAIObjectType selector = query.trigger.m_object;
    if (!query.trigger.m_sString1.IsEmpty()) selector.m_sName = query.trigger.m_sString1;
    const CGameSprite* creature = query.asker.QuickDecode(selector);
    return creature && (creature->m_baseStats.m_flags & CCreatureFileHeader::FLAG_PAST_MEMBER) != 0;
}

// A dual-classed creature, by the class it left; any of them for 0.
bool LeftClass(const TriggerQuery& query) {
    uint8_t active = 0;
    uint8_t inactive = 0;
    CreatureOf(query)->GetAIType().GetActiveInactiveClasses(active, inactive);
    return active != inactive && (query.trigger.m_nParam1 == 0 || inactive == query.trigger.m_nParam1);
}

bool HasExtendedState(const TriggerQuery& query) {
    const CGameSprite* creature = CreatureOf(query);
    return creature && (creature->GetActiveStats().GetExtState() & static_cast<uint32_t>(query.trigger.m_nParam1)) != 0;
}

bool HasSpellState(const TriggerQuery& query) {
    const CGameSprite* creature = CreatureOf(query);
    return creature && creature->GetActiveStats().GetSpellState(static_cast<uint32_t>(query.trigger.m_nParam1));
}

template <uint8_t CCreatureFileHeader::*FIELD>
bool FileByteIs(const TriggerQuery& query) {
    const CGameSprite* creature = CreatureOf(query);
    return creature && creature->m_baseStats.*FIELD == static_cast<uint8_t>(query.trigger.m_nParam1);
}

bool ModalStateIs(const TriggerQuery& query) { return CreatureOf(query)->m_nModalState == query.trigger.m_nParam1; }

// Shot or thrown: the selected ability of the weapon in hand.
bool IsWeaponRanged(const TriggerQuery& query) {
    const CGameSpriteEquipment& equipment = CreatureOf(query)->m_equipment;
    const CItem* weapon = equipment.GetItem(equipment.m_selectedWeapon);
    const Item_ability_st* ability = weapon ? weapon->GetAbility(equipment.m_selectedAbility) : nullptr;
    return ability && (ability->attackType == Item_ability_st::ATTACK_LAUNCHER ||
                       ability->attackType == Item_ability_st::ATTACK_RANGED);
}

bool ProtectedFromSpellLevel(const TriggerQuery& query) {
    const auto level = static_cast<uint8_t>(query.trigger.m_nParam1);
    return level <= HIGHEST_PROTECTED_LEVEL && CreatureOf(query)->GetActiveStats().m_immunityLevel[level];
}

bool SharesSpecifics(const TriggerQuery& query) {
    return CreatureOf(query)->GetAIType().m_nSpecific == query.asker.GetAIType().m_nSpecific;
}

bool HasDisplayName(const TriggerQuery& query) {
    CGameSprite& creature = *CreatureOf(query);
    return EqualsNoCase(creature.GetName(false).View(), query.trigger.m_sString1.View());
}

bool HasScriptName(const TriggerQuery& query) {
    return EqualsNoCase(query.subject->GetAIType().m_sName.View(), query.trigger.m_sString1.View());
}

bool IsLastTalkedTo(const TriggerQuery& query) {
    return CreatureOf(query)->GetAIType().IsSameObject(query.asker.m_last.m_lTalkedTo);
}

// Two groups of statistics that effects set, each asked as a whole: those that hold the creature back or work against
// it, and those that shield or free it.
constexpr std::array<Stats::StatId, 27> HAMPERING_STATES = {
    Stats::OFFSET_HELD,
    Stats::OFFSET_POLYMORPHED,
    Stats::OFFSET_ENTANGLE,
    Stats::OFFSET_GREASE,
    Stats::OFFSET_WEB,
    Stats::OFFSET_CASTERHOLD,
    Stats::OFFSET_ENCUMBERANCE,
    Stats::OFFSET_INTOXICATION,
    Stats::OFFSET_FATIGUE,
    Stats::OFFSET_LEVELDRAIN,
    Stats::OFFSET_DEADMAGIC,
    Stats::OFFSET_SUMMONDISABLE,
    Stats::OFFSET_SUMMONDISABLEACTION,
    Stats::OFFSET_DISABLECIRCLE,
    Stats::OFFSET_DONOTJUMP,
    Stats::OFFSET_SPELLFAILUREMAGE,
    Stats::OFFSET_SPELLFAILUREPRIEST,
    Stats::OFFSET_SPELLFAILUREINNATE,
    Stats::OFFSET_THRULLCHARM,
    Stats::OFFSET_CHECKFORBERSERK,
    Stats::OFFSET_BERSERKSTAGE1,
    Stats::OFFSET_BERSERKSTAGE2,
    Stats::OFFSET_FORCESURGE,
    Stats::OFFSET_SURGEMOD,
    Stats::OFFSET_PUPPETTYPE,
    Stats::OFFSET_PUPPETMASTERTYPE,
    Stats::OFFSET_DONOTDRAW,
};
constexpr std::array<Stats::StatId, 26> SHIELDING_STATES = {
    Stats::OFFSET_SANCTUARY,          Stats::OFFSET_MINORGLOBE,         Stats::OFFSET_SHIELDGLOBE,
    Stats::OFFSET_STONESKINS,         Stats::OFFSET_STONESKINSGOLEM,    Stats::OFFSET_TRANSLUCENT,
    Stats::OFFSET_SEEINVISIBLE,       Stats::OFFSET_AURACLEANSING,      Stats::OFFSET_CHAOSSHIELD,
    Stats::OFFSET_IMPROVEDHASTE,      Stats::OFFSET_ANIMATIONONLYHASTE, Stats::OFFSET_PREVENTSPELLPROTECTIONEFFECTS,
    Stats::OFFSET_IMMUNITYTOBACKSTAB, Stats::OFFSET_PREVENTAISLOWDOWN,  Stats::OFFSET_NOPERMANENTDEATH,
    Stats::OFFSET_IMMUNETOTURNUNDEAD, Stats::OFFSET_IMMUNETORACKING,    Stats::OFFSET_IMMUNETOTIMESTOP,
    Stats::OFFSET_IMMUNETOSEQUESTER,  Stats::OFFSET_IGNOREDRAINDEATH,   Stats::OFFSET_USEANYITEM,
    Stats::OFFSET_ASSASSINATE,        Stats::OFFSET_SEXCHANGED,         Stats::OFFSET_NPCBUMP,
    Stats::OFFSET_IGNOREDIALOGPAUSE,  Stats::OFFSET_MINHITPOINTS,
};

template <const auto& STATES>
bool HasListedState(const TriggerQuery& query) {
    const CDerivedStats& stats = CreatureOf(query)->GetActiveStats();
    return std::ranges::any_of(STATES, [&](Stats::StatId stat) { return stats.GetAtOffset(stat) != 0; });
}

constexpr Compare EQ = Compare::Equal;
constexpr Compare GT = Compare::Greater;
constexpr Compare LT = Compare::Less;
constexpr TriggerSubject SELECTOR = TriggerSubject::Selector;
constexpr TriggerSubject CREATURE = TriggerSubject::Creature;
constexpr TriggerSubject OBJECT = TriggerSubject::Scriptable;
constexpr TriggerSubject ANY = TriggerSubject::AnyObject;
constexpr TriggerSubject SCREENED = TriggerSubject::ScreenedCreature;
using T = CAITrigger;
using O = CAIObjectType;
using F = CCreatureFileHeader;

constexpr TriggerRow ROWS[] = {
    {T::ALIGNMENT, IdentifierIs<&O::m_nAlignment>, SELECTOR},
    {T::ALLEGIANCE, IdentifierIs<&O::m_nEA>, SELECTOR},
    {T::GENERAL, IdentifierIs<&O::m_nGeneral>, SELECTOR},
    {T::SPECIFICS, IdentifierIs<&O::m_nSpecific>, SELECTOR},
    {T::GENDER, IdentifierIs<&O::m_nGender>, SELECTOR},
    {T::RACE, RaceIs, SELECTOR},
    {T::CLASS, ClassIs, CREATURE},

    {T::HP, Compared<HitPoints>, CREATURE, EQ},
    {T::HPGT, Compared<HitPoints>, CREATURE, GT},
    {T::HPLT, Compared<HitPoints>, CREATURE, LT},
    {T::HPPERCENT, Compared<HitPointPercent>, CREATURE, EQ},
    {T::HPPERCENTLT, Compared<HitPointPercent>, CREATURE, LT},
    {T::HPPERCENTGT, Compared<HitPointPercent>, CREATURE, GT},
    {T::MORALE, MoraleIs, CREATURE, EQ},
    {T::MORALEGT, MoraleIs, CREATURE, GT},
    {T::MORALELT, MoraleIs, CREATURE, LT},
    {T::REPUTATION, Compared<Reputation>, CREATURE, EQ},
    {T::REPUTATIONGT, Compared<Reputation>, CREATURE, GT},
    {T::REPUTATIONLT, Compared<Reputation>, CREATURE, LT},
    {T::REACTION, Compared<Reaction>, CREATURE, EQ},
    {T::REACTIONGT, Compared<Reaction>, CREATURE, GT},
    {T::REACTIONLT, Compared<Reaction>, CREATURE, LT},
    {T::STATECHECK, StateIs, CREATURE},
    {T::NOTSTATECHECK, StateIsNot, CREATURE},
    {T::CHECKSTAT, StatIs, CREATURE, EQ},
    {T::CHECKSTATGT, StatIs, CREATURE, GT},
    {T::CHECKSTATLT, StatIs, CREATURE, LT},
    {T::HAPPINESS, Compared<Happiness>, CREATURE, EQ},
    {T::HAPPINESSGT, Compared<Happiness>, CREATURE, GT},
    {T::HAPPINESSLT, Compared<Happiness>, CREATURE, LT},
    {T::AVERAGELEVEL, Compared<AverageLevel>, CREATURE, EQ},
    {T::AVERAGELEVELGT, Compared<AverageLevel>, CREATURE, GT},
    {T::AVERAGELEVELLT, Compared<AverageLevel>, CREATURE, LT},
    {T::LEVELINCLASS, LevelInClass, CREATURE, EQ},
    {T::LEVELINCLASSGT, LevelInClass, CREATURE, GT},
    {T::LEVELINCLASSLT, LevelInClass, CREATURE, LT},
    {T::EXPERIENCE, ExperienceIs, CREATURE, EQ},
    {T::EXPERIENCEGT, ExperienceIs, CREATURE, GT},
    {T::EXPERIENCELT, ExperienceIs, CREATURE, LT},
    {T::ACTIVEPROFICIENCY, ProficiencyIs, CREATURE, EQ},
    {T::ACTIVEPROFICIENCYGT, ProficiencyIs, CREATURE, GT},
    {T::ACTIVEPROFICIENCYLT, ProficiencyIs, CREATURE, LT},
    {T::UNSPENTPROFICIENCY, Compared<UnspentProficiencies>, CREATURE, EQ},
    {T::UNSPENTPROFICIENCYGT, Compared<UnspentProficiencies>, CREATURE, GT},
    {T::UNSPENTPROFICIENCYLT, Compared<UnspentProficiencies>, CREATURE, LT},

    {T::HASKIT, HasKit, OBJECT},
    {T::ISFALLENRANGER, IsFallen<CLASS_RANGER, F::FLAG_FALLEN_RANGER>, OBJECT},
    {T::ISFALLENPALADIN, IsFallen<CLASS_PALADIN, F::FLAG_FALLEN_PALADIN>, OBJECT},
    {T::ISPASTMEMBER, IsPastMember},
    {T::LEFTCLASS, LeftClass, CREATURE},
    {T::HASEXTENDEDSTATE, HasExtendedState, OBJECT},
    {T::HASSPELLSTATE, HasSpellState, OBJECT},
    {T::FACTION, FileByteIs<&F::m_faction>, ANY},
    {T::TEAM, FileByteIs<&F::m_team>, ANY},
    {T::MODALSTATEOBJECT, ModalStateIs, SCREENED},
    {T::ISWEAPONRANGED, IsWeaponRanged, SCREENED},
    {T::PROTECTEDFROMSPELLLEVEL, ProtectedFromSpellLevel, SCREENED},
    {T::SHARESSPECIFICS, SharesSpecifics, CREATURE},
    {T::HASDISPLAYNAME, HasDisplayName, CREATURE},
    {T::HASSCRIPTNAME, HasScriptName, OBJECT},
    {T::ISLASTTALKEDTO, IsLastTalkedTo, CREATURE},
    {T::HASFIRSTLISTSTATE, HasListedState<HAMPERING_STATES>, CREATURE},
    {T::HASSECONDLISTSTATE, HasListedState<SHIELDING_STATES>, CREATURE},
};

}  // namespace

TriggerRows IdentityTriggers() { return ROWS; }
