// Status services that read or write the creature's statistics by their ids and its classes.
#include <type_traits>

#include "foundation/random.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

using Header = CCreatureFileHeader;
using Stats = CDerivedStats;

// A stored statistic: `add` adds the value, else it is set; either way it is cut to the field's width.
using FieldWrite = void (*)(Header&, uint32_t value, bool add);

template <auto... Members>
void Write(Header& header, uint32_t value, bool add) {
    const auto one = [&](auto member) {
        auto& field = header.*member;
        using Field = std::remove_reference_t<decltype(field)>;
        field = add ? static_cast<Field>(field + static_cast<Field>(value)) : static_cast<Field>(value);
    };
    (one(Members), ...);
}

struct StoredStat {
    uint32_t id;
    FieldWrite write;
};

// Armour class is stored twice: the natural value, and the one the statistics are loaded from. A change must reach
// the second, or it would not show.
constexpr StoredStat STORED_STATS[] = {
    {Stats::OFFSET_MAXHITPOINTS, Write<&Header::m_maxHitPoints>},
    {Stats::OFFSET_ARMORCLASS, Write<&Header::m_naturalArmorClass, &Header::m_armorClass>},
    {Stats::OFFSET_ACCRUSHINGMOD, Write<&Header::m_acCrushingMod>},
    {Stats::OFFSET_ACMISSILEMOD, Write<&Header::m_acMissileMod>},
    {Stats::OFFSET_ACPIERCINGMOD, Write<&Header::m_acPiercingMod>},
    {Stats::OFFSET_ACSLASHINGMOD, Write<&Header::m_acSlashingMod>},
    {7, Write<&Header::m_thac0>},
    {8, Write<&Header::m_numberOfAttacks>},
    {9, Write<&Header::m_saveVsDeath>},
    {10, Write<&Header::m_saveVsWands>},
    {11, Write<&Header::m_saveVsPoly>},
    {12, Write<&Header::m_saveVsBreath>},
    {13, Write<&Header::m_saveVsSpell>},
    {14, Write<&Header::m_resistFire>},
    {15, Write<&Header::m_resistCold>},
    {16, Write<&Header::m_resistElectricity>},
    {17, Write<&Header::m_resistAcid>},
    {18, Write<&Header::m_resistMagic>},
    {19, Write<&Header::m_resistMagicFire>},
    {20, Write<&Header::m_resistMagicCold>},
    {21, Write<&Header::m_resistSlashing>},
    {22, Write<&Header::m_resistCrushing>},
    {23, Write<&Header::m_resistPiercing>},
    {24, Write<&Header::m_resistMissile>},
    {25, Write<&Header::m_lore>},
    {26, Write<&Header::m_lockPicking>},
    {27, Write<&Header::m_moveSilently>},
    {28, Write<&Header::m_findTraps>},
    {29, Write<&Header::m_pickPocket>},
    {30, Write<&Header::m_fatigue>},
    {31, Write<&Header::m_intoxication>},
    {32, Write<&Header::m_luck>},
    {33, Write<&Header::m_tracking>},
    {34, Write<&Header::m_level1>},
    {35, Write<&Header::m_sex>},
    {36, Write<&Header::m_strength>},
    {37, Write<&Header::m_strengthExtra>},
    {38, Write<&Header::m_intelligence>},
    {39, Write<&Header::m_wisdom>},
    {40, Write<&Header::m_dexterity>},
    {41, Write<&Header::m_constitution>},
    {42, Write<&Header::m_charisma>},
    {43, Write<&Header::m_xpValue>},
    {44, Write<&Header::m_xp>},
    {45, Write<&Header::m_gold>},
    {46, Write<&Header::m_moraleBreak>},
    {47, Write<&Header::m_moraleRecoveryTime>},
    {48, Write<&Header::m_reputation>},
    {49, Write<&Header::m_hatedRace>},
    {55, Write<&Header::m_turnUndeadLevel>},
    {60, Write<&Header::m_translucency>},
    {68, Write<&Header::m_level2>},
    {69, Write<&Header::m_level3>},
};

constexpr uint32_t MODE_ADD = 1;

// The classes that a multi-class creature combines, in the order in which they are compared.
struct ClassParts {
    uint8_t classId;
    std::array<uint8_t, 3> parts;
};
constexpr ClassParts CLASS_PARTS[] = {
    {7, {2, 1}},  {8, {2, 3}},  {9, {2, 4}},   {10, {2, 1, 4}}, {13, {1, 4}},
    {14, {3, 1}}, {15, {3, 4}}, {16, {2, 11}}, {17, {2, 1, 3}}, {18, {3, 12}},
};

constexpr uint32_t RACE_INFRAVISION = 0x1;
// Of the kit: a mage's school, or one of the kits above them.
constexpr uint32_t SPECIALIST_BITS = 0x3FC0;
constexpr int32_t CONCENTRATION_USES_LUCK = 0x1;
constexpr int32_t CONCENTRATION_FIXED_DIFFICULTY = 0x2;
constexpr int32_t CONCENTRATION_FIXED_BASE = 15;

}  // namespace

uint8_t CGameSprite::GetClassClosestToLeveling() const {
    const uint8_t classId = m_liveTypeAI.GetClass();
    uint8_t active = 0, inactive = 0;
    m_liveTypeAI.GetActiveInactiveClasses(active, inactive);
    if (active != inactive) return active;

    const auto* entry = std::ranges::find(CLASS_PARTS, classId, &ClassParts::classId);
    if (entry == std::end(CLASS_PARTS)) return classId;
    uint8_t closest = classId;
    int64_t best = INT32_MAX;
    for (const uint8_t part : entry->parts) {
        if (part == 0) break;
        const uint16_t level = m_derivedStats.GetLevel(GetAIType().GetClass(), part);
        const int64_t needed = Rules().GetNextLevelXP(part, static_cast<uint8_t>(level + 1));
        const int64_t has = m_derivedStats.GetXP(classId, part, active, inactive);
        if (needed - has < best) best = needed - has, closest = part;
    }
    return closest;
}

int16_t CGameSprite::SetAtOffset(uint32_t id, uint32_t value, uint32_t mode) {
    const auto* stat = std::ranges::find(STORED_STATS, id, &StoredStat::id);
    if (stat == std::end(STORED_STATS)) return ACTION_ERROR;
    stat->write(m_baseStats, value, mode == MODE_ADD);
    m_rebuild.m_bEffectsChanged = true;
    ProcessEffectList(true);
    return ACTION_DONE;
}

bool CGameSprite::CanSeeInfra() const {
    const CDerivedStats& stats = GetActiveStats();
    if (stats.HasState(STATE_SLEEPING)) return false;
    if (stats.HasState(STATE_INFRAVISION)) return true;
    return Rules().GetRaceFeatures(GetAIType().m_nRace, RACE_INFRAVISION) != 0;
}

bool CGameSprite::IsSpecialist() const {
    const auto kit = static_cast<int32_t>(GetKitMask());
    return (kit & SPECIALIST_BITS) != 0 || kit < 0;
}

bool CGameSprite::ConcentrationFailed() const {
    const int32_t setting = Rules().GetConcentrationSetting();
    if (setting == 0) return true;
    const int roll = ((Rand() & RANDOM_MAX) * 5) >> 13;
    const CDerivedStats& stats = GetActiveStats();
    const int32_t base = (setting & CONCENTRATION_USES_LUCK) != 0
                             ? stats.GetAtOffset(CDerivedStats::OFFSET_LUCK)
                             : stats.GetAtOffset(CDerivedStats::OFFSET_CON) / 2 - 5;
    const int32_t difficulty =
        m_status.m_nCastingSpellLevel +
        ((setting & CONCENTRATION_FIXED_DIFFICULTY) != 0 ? CONCENTRATION_FIXED_BASE : m_status.m_nLastHitValue);
    // The steadier the caster and the lighter the blow, the better the spell holds.
    return base + roll <= difficulty;
}
