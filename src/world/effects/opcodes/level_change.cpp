// A change of level brings the experience and the maximum hit points into line with the new level. A permanent one
// changes the creature file once; any other is applied again at every rebuild for as long as it lasts.
#include <algorithm>
#include <string>

#include "foundation/engine_settings.h"
#include "res/2da.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/levels.h"
#include "world/game/globals.h"
#include "world/rules/class_table.h"
#include "world/rules/rule_tables.h"
#include "world/script/object_type.h"

namespace {

constexpr int LEVEL_CAP = 50;
constexpr int CAMPAIGN_LEVEL_CAP = 127;
constexpr int32_t DEATH_ORDINARY = 4;

enum LevelMode : int32_t { LEVEL_ADD = 0, LEVEL_SET = 1, LEVEL_PERCENT = 2 };

int LevelCap() { return IsCampaignMode() ? CAMPAIGN_LEVEL_CAP : LEVEL_CAP; }

}  // namespace

namespace levels {

int32_t ExperienceAt(uint8_t classId, int level) {
    const CRuleTables& rules = Rules();
    return rules.Table(CRuleTables::EXPERIENCE_LEVELS)
        .GetAtLong(std::to_string(level), rules.GetClassString(classId, KIT_NONE).View());
}

bool InSecondCareer(const CAIObjectType& type, uint8_t& active, uint8_t& inactive) {
    type.GetActiveInactiveClasses(active, inactive);
    return active != type.GetClass();
}

}  // namespace levels

bool CGameEffectLevel::ApplyEffect(CGameSprite* creature) {
    CCreatureFileHeader& file = creature->m_baseStats;
    const int amount = static_cast<int16_t>(m_param1);
    const int old = file.m_level1;
    int level = 0;
    switch (m_param2) {
        case LEVEL_ADD: level = old + amount; break;
        case LEVEL_SET: level = amount; break;
        case LEVEL_PERCENT: level = old * amount / 100; break;
        default: return true;
    }

    if (m_param2 == LEVEL_ADD && level < 0) {
        file.m_level1 = 0;
        Item_effect_st death{
            .opcode = OPCODE_DEATH, .param2 = DEATH_ORDINARY, .timing = EFFECTTYPE_PERMANENT, .probability1 = 100};
        creature->AddEffect(CGameEffect::DecodeEffect(death), CGameAIBase::EFFECT_LIST_TIMED, true, false);
        m_forceRepass = true;
        m_done = true;
        return true;
    }

    // The experience of the new levels, the levels themselves taken from the last finished statistics.
    const int lost = old - level;
    const CAIObjectType& type = creature->GetAIType();
    const uint8_t classId = type.GetClass();
    const CDerivedStats& last = creature->m_tempStats;
    CDerivedStats raised = creature->m_derivedStats;
    const CDerivedStats& unchanged = creature->m_derivedStats;
    int64_t xp = 0;
    uint8_t active = 0;
    uint8_t inactive = 0;
    if (!levels::InSecondCareer(type, active, inactive)) {
        for (int16_t field : {CDerivedStats::OFFSET_LEVEL1, CDerivedStats::OFFSET_LEVEL2, CDerivedStats::OFFSET_LEVEL3})
            raised.SetAtOffset(field, std::max(1, raised.GetAtOffset(field) - lost));
        levels::ForEachExperienceClass(
            classId, [&](uint8_t part) { xp += levels::ExperienceAt(part, last.GetLevel(classId, part) - lost); });
    } else {
        const int activeLevel = last.GetLevel(classId, active);
        raised.SetLevel(classId, active, static_cast<uint8_t>(std::max(1, raised.GetLevel(classId, active) - lost)));
        xp =
            last.GetXP(classId, inactive, active, inactive) + int64_t{levels::ExperienceAt(active, activeLevel - lost)};
        creature->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_XP, static_cast<int32_t>(xp));
    }
    const int hitPoints = Rules().GetHitPoints(type, raised, unchanged, file.m_constitution);
    const auto experience = static_cast<int32_t>(std::clamp<int64_t>(xp, 0, INT32_MAX));
    const int capped = std::clamp(level, 0, LevelCap());

    if (m_timing == EFFECTTYPE_PERMANENT) {
        file.m_level1 = static_cast<uint8_t>(capped);
        file.m_maxHitPoints = static_cast<int16_t>(file.m_maxHitPoints - hitPoints);
        file.m_xp = static_cast<uint32_t>(experience);
        m_forceRepass = true;
        m_done = true;
        return true;
    }

    CDerivedStats& stats = creature->m_derivedStats;
    if (m_param2 == LEVEL_ADD) {
        // Only a loss that would leave less than the first level moves the level itself, and only up to it.
        const int total = old + creature->m_bonusStats.GetAtOffset(CDerivedStats::OFFSET_LEVEL1);
        if (amount <= -total)
            stats.SetAtOffset(CDerivedStats::OFFSET_LEVEL1,
                              stats.GetAtOffset(CDerivedStats::OFFSET_LEVEL1) + 1 - total);
    } else {
        stats.SetAtOffset(CDerivedStats::OFFSET_LEVEL1, capped);
    }
    stats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS,
                      stats.GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS) - hitPoints);
    stats.SetAtOffset(CDerivedStats::OFFSET_XP, experience);
    m_done = false;
    return true;
}
