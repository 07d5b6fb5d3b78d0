// A drain leaves the creature file alone: at every rebuild it works the creature's statistics out again from the rule
// tables for the levels it holds back, and writes what differs from the stored values into the bonus block. Only the
// hit points lost on its first application stay lost when it goes.
#include <algorithm>
#include <array>

#include "res/2da.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/death.h"
#include "world/effects/opcodes/levels.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/class_table.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"
#include "world/script/object_type.h"

namespace {

using T = CAIObjectType;
using D = CDerivedStats;

constexpr int32_t DEATH_ORDINARY = 4;
constexpr int32_t DEATH_DRAINED = 64;
constexpr int16_t DYING_HIT_POINTS = -9;
constexpr int32_t ICON_DRAINED = 53;
constexpr int THIEF_POINTS_PER_LEVEL = 25;
constexpr uint32_t KIT_MASK_LOW_SKILLS = 0x80000;    // 20 points a level
constexpr uint32_t KIT_MASK_LEAST_SKILLS = 0x40000;  // 15
constexpr int PRIEST_SPELL_LEVELS = 7;
constexpr int MAGE_SPELL_LEVELS = 9;

constexpr std::array<int16_t, 3> LEVEL_FIELDS = {D::OFFSET_LEVEL1, D::OFFSET_LEVEL2, D::OFFSET_LEVEL3};

struct Save {
    int16_t stat;
    uint8_t CCreatureFileHeader::*stored;
    std::string_view name;
};
constexpr Save SAVES[] = {
    {D::OFFSET_SAVEVSDEATH, &CCreatureFileHeader::m_saveVsDeath, CRuleTables::DEATH},
    {D::OFFSET_SAVEVSWANDS, &CCreatureFileHeader::m_saveVsWands, CRuleTables::WANDS},
    {D::OFFSET_SAVEVSPOLY, &CCreatureFileHeader::m_saveVsPoly, CRuleTables::POLY},
    {D::OFFSET_SAVEVSBREATH, &CCreatureFileHeader::m_saveVsBreath, CRuleTables::BREATH},
    {D::OFFSET_SAVEVSSPELL, &CCreatureFileHeader::m_saveVsSpell, CRuleTables::SPELL},
};

// In the order the drain takes them.
constexpr int16_t THIEF_SKILLS[] = {D::OFFSET_LOCKPICKING, D::OFFSET_MOVESILENTLY,  D::OFFSET_TRAPS,
                                    D::OFFSET_PICKPOCKET,  D::OFFSET_HIDEINSHADOWS, D::OFFSET_DETECTILLUSIONS,
                                    D::OFFSET_SETTRAPS};

constexpr uint8_t THIEF_CLASSES[] = {T::C_THIEF, T::C_FIGHTER_THIEF, T::C_FIGHTER_MAGE_THIEF, T::C_MAGE_THIEF,
                                     T::C_CLERIC_THIEF};

int Lowered(int level, int32_t drained) { return std::max(0, level - drained); }

void AddTo(D& stats, int16_t id, int32_t amount) { stats.SetAtOffset(id, stats.GetAtOffset(id) + amount); }

// The drained copy's levels, and the experience that the table gives for them.
struct Drained {
    D stats;
    int64_t xp = 0;
};

Drained Drain(const CGameSprite& creature, int32_t levels) {
    const T& type = creature.GetAIType();
    const uint8_t classId = type.GetClass();
    const D& last = creature.m_tempStats;
    Drained drained{creature.m_derivedStats};
    uint8_t active = 0;
    uint8_t inactive = 0;
    if (!levels::InSecondCareer(type, active, inactive) || active == inactive) {
        for (int16_t field : LEVEL_FIELDS)
            drained.stats.SetAtOffset(field, Lowered(drained.stats.GetAtOffset(field), levels));
        levels::ForEachExperienceClass(classId, [&](uint8_t part) {
            drained.xp += levels::ExperienceAt(part, last.GetLevel(classId, part) - levels);
        });
    } else {
        const int level = last.GetLevel(classId, active);
        drained.stats.SetLevel(classId, active, static_cast<uint8_t>(Lowered(level, levels)));
        drained.xp =
            last.GetXP(classId, inactive, active, inactive) + int64_t{levels::ExperienceAt(active, level - levels)};
    }
    return drained;
}

bool IsDualClassed(const T& type) {
    uint8_t active = 0;
    uint8_t inactive = 0;
    type.GetActiveInactiveClasses(active, inactive);
    return active != inactive;
}

// Each limit that the creature has keeps its slots: the remaining count moves with the limit.
void DrainSpellSlots(CGameSprite& creature, const D& drained) {
    const CRuleTables& rules = Rules();
    const T& type = creature.GetAIType();
    D& stats = creature.m_derivedStats;
    const auto relimit = [](CCreatureFileMemorizedSpellLevel& record, int limit) {
        if (record.m_baseCount == 0) return;
        record.m_count = static_cast<uint16_t>(record.m_count + limit - record.m_baseCount);
        record.m_baseCount = static_cast<uint16_t>(limit);
    };
    for (int level = 1; level <= PRIEST_SPELL_LEVELS; ++level)
        relimit(stats.m_priestSpellLevels[level - 1], rules.GetMaxMemorizedSpellsPriest(type, drained, level).slots);
    const uint32_t kit = creature.m_baseStats.GetKit();
    for (int level = 1; level <= MAGE_SPELL_LEVELS; ++level)
        relimit(stats.m_mageSpellLevels[level - 1], rules.GetMaxMemorizedSpellsMage(type, drained, kit, level));
}

void DrainThiefSkills(CGameSprite& creature, const D& drained, const D& untouched) {
    const uint8_t classId = creature.GetAIType().GetClass();
    const int lost = untouched.GetLevel(classId, T::C_THIEF) - drained.GetLevel(classId, T::C_THIEF);
    const uint32_t kitMask = creature.GetKitMask();
    const int perLevel = kitMask == KIT_MASK_LOW_SKILLS     ? 20
                         : kitMask == KIT_MASK_LEAST_SKILLS ? 15
                                                            : THIEF_POINTS_PER_LEVEL;
    int points = std::min(lost * perLevel, creature.GetThiefSkillRoom());
    std::array<int32_t, std::size(THIEF_SKILLS)> left{};
    for (size_t i = 0; i < left.size(); ++i) left[i] = creature.m_tempStats.GetAtOffset(THIEF_SKILLS[i]);
    // A point at a time from every skill that has one, round after round.
    for (bool took = true; took && points > 0;) {
        took = false;
        for (size_t i = 0; i < left.size() && points > 0; ++i) {
            if (left[i] <= 0) continue;
            --left[i];
            --points;
            took = true;
            AddTo(creature.m_bonusStats, THIEF_SKILLS[i], -1);
        }
    }
}

void DrainClassSkills(CGameSprite& creature, const D& drained, const D& untouched) {
    const CRuleTables& rules = Rules();
    const CCreatureFileHeader& file = creature.m_baseStats;
    D& bonus = creature.m_bonusStats;
    const uint8_t classId = creature.GetAIType().GetClass();
    if (std::ranges::find(THIEF_CLASSES, classId) != std::end(THIEF_CLASSES)) {
        DrainThiefSkills(creature, drained, untouched);
    } else if (classId == T::C_BARD) {
        const double share = rules.GetThiefSkillPercentage(creature, CRuleTables::PICK_POCKETS, 0) / 100.0;
        const auto points =
            static_cast<int32_t>(rules.GetBardSkillPoints(drained.GetAtOffset(D::OFFSET_LEVEL1)) * share);
        bonus.SetAtOffset(D::OFFSET_PICKPOCKET, points - file.m_pickPocket);
    } else if (classId == T::C_RANGER || classId == T::C_CLERIC_RANGER) {
        const int points = rules.GetRangerSkillPoints(static_cast<uint8_t>(drained.GetLevel(classId, T::C_RANGER)));
        bonus.SetAtOffset(D::OFFSET_MOVESILENTLY, points - file.m_moveSilently);
        bonus.SetAtOffset(D::OFFSET_HIDEINSHADOWS, points - file.m_hideInShadows);
    } else if (classId == T::C_SHAMAN) {
        const int points = rules.GetShamanSkillPoints(static_cast<uint8_t>(drained.GetLevel(classId, T::C_SHAMAN)));
        bonus.SetAtOffset(D::OFFSET_DETECTILLUSIONS, points - file.m_detectIllusions);
    }
}

}  // namespace

void CGameEffectLevelDrain::OnAddSpecific(CGameSprite* creature) {
    Drained drained = Drain(*creature, m_param1);
    if (IsDualClassed(creature->GetAIType()))
        creature->m_derivedStats.SetAtOffset(D::OFFSET_XP, static_cast<int32_t>(drained.xp));
    m_param3 = Rules().GetHitPoints(creature->GetAIType(), drained.stats, creature->m_derivedStats,
                                    creature->m_baseStats.m_constitution);
    m_param4 = static_cast<int32_t>(std::clamp<int64_t>(drained.xp, 0, INT32_MAX));
}

bool CGameEffectLevelDrain::ApplyEffect(CGameSprite* creature) {
    // A creature in the level-up screens, or half read, waits for the drain.
    if (creature->m_armament.levelUpPanel || creature->m_rebuild.m_bUnmarshalling || !creature->m_resRef.IsValid())
        return true;

    const T& type = creature->GetAIType();
    const uint8_t classId = type.GetClass();
    CCreatureFileHeader& file = creature->m_baseStats;
    D& stats = creature->m_derivedStats;
    D& bonus = creature->m_bonusStats;
    const D untouched = stats;
    D drained = stats;
    AddTo(bonus, D::OFFSET_LEVELDRAIN, m_param1);

    bool drainedAway = false;
    uint8_t active = 0;
    uint8_t inactive = 0;
    type.GetActiveInactiveClasses(active, inactive);
    if (active == inactive) {
        for (int16_t field : LEVEL_FIELDS) {
            drained.SetAtOffset(field, Lowered(drained.GetAtOffset(field), m_param1));
            stats.SetAtOffset(field, Lowered(stats.GetAtOffset(field), m_param1));
        }
        drainedAway = stats.GetAverageLevel(classId) == 0;
    } else {
        const int level = stats.GetLevel(classId, active);
        drained.SetLevel(classId, active, static_cast<uint8_t>(Lowered(level, m_param1)));
        stats.SetLevel(classId, active, static_cast<uint8_t>(Lowered(level, m_param1)));
        drainedAway = level - m_param1 <= 0;
    }
    if (drainedAway) {
        CGameEffectDeath::DealFrom(*this, creature, DEATH_DRAINED);
        m_done = true;
        return true;
    }

    const CRuleTables& rules = Rules();
    stats.SetAtOffset(D::OFFSET_XP, m_param4);
    for (const Save& save : SAVES)
        bonus.SetAtOffset(save.stat,
                          rules.GetSavingThrow(type, drained, file.m_constitution, save.name) - file.*save.stored);
    bonus.SetAtOffset(D::OFFSET_LORE, (rules.GetBaseLore(type, drained) & 0xFF) - file.m_lore);
    stats.SetAtOffset(D::OFFSET_MAXHITPOINTS, std::max(1, stats.GetAtOffset(D::OFFSET_MAXHITPOINTS) - m_param3));
    if (m_firstCall && !(file.m_generalState & STATE_DEAD))
        file.m_hitPoints = static_cast<int16_t>(file.m_hitPoints - m_param3);

    if (file.m_hitPoints > 0 || (file.m_generalState & (STATE_STONE | STATE_FROZEN))) {
        bonus.SetAtOffset(D::OFFSET_THAC0, rules.GetTHAC0(type, drained) - file.m_thac0);
        DrainSpellSlots(*creature, drained);
        DrainClassSkills(*creature, drained, untouched);
        creature->AddPortraitIcon(ICON_DRAINED);
        if (m_firstCall && Game().GetGroup().GetGroupLeader() == creature->GetId()) Game().SelectToolbar();
        m_firstCall = 0;
        m_done = false;
        return true;
    }

    CGameEffectDeath::DealFrom(*this, creature, file.m_hitPoints < DYING_HIT_POINTS ? DEATH_DRAINED : DEATH_ORDINARY);
    m_done = true;
    return true;
}

bool CGameEffectLevelRestoration::ApplyEffect(CGameSprite* creature) {
    creature->m_timedEffectList.RemoveAllOfType(creature, OPCODE_LEVEL_DRAIN);
    creature->m_equipedEffectList.RemoveAllOfType(creature, OPCODE_LEVEL_DRAIN);
    m_forceRepass = true;
    m_done = true;
    return true;
}
