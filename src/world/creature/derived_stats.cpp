// The rebuild of the statistics, their image, and the small questions asked of them.
#include "world/creature/derived_stats.h"

#include <cmath>

#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_table.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int32_t NO_KIT = 0x4000;
constexpr int32_t NO_STRING = -1;
constexpr int16_t UNCHANGED_DURATION = 100;
constexpr int MAX_ATTACKS = 5;
constexpr int16_t RATED_STAT_IDS = 255;

// The spell state behind each bit of the extended state word.
constexpr uint8_t EXT_STATES[32] = {12, 13, 14, 15, 48, 49, 50, 51, 52, 53, 54,  39, 35, 33, 40, 255,
                                    37, 38, 41, 42, 43, 44, 34, 45, 46, 47, 116, 36, 0,  0,  0,  0};
constexpr uint32_t FIRST_SETTABLE_EXT_STATE = 18;
constexpr uint32_t SETTABLE_EXT_STATES = 10;

template <class Number>
void AddWrapping(Number& value, Number amount) {
    value = static_cast<Number>(int64_t{value} + amount);
}

template <size_t N>
void AddWrapping(std::array<int16_t, N>& values, const std::array<int16_t, N>& amounts) {
    for (size_t i = 0; i < N; ++i) AddWrapping(values[i], amounts[i]);
}

// A level without a record gets an empty one, numbered from 1 although the file counts from 0.
void LoadSpellLevels(std::span<CCreatureFileMemorizedSpellLevel> levels, CDerivedStats::SpellLevels stored) {
    for (uint16_t i = 0; i < levels.size(); ++i) {
        const CCreatureFileMemorizedSpellLevel empty{.m_level = static_cast<uint16_t>(i + 1)};
        levels[i] = i < stored.size() && stored[i] ? *stored[i] : empty;
    }
}

int32_t WithBonus(const StatRow& row, int32_t value, int32_t bonus) {
    const int64_t sum = int64_t{value} + bonus;
    switch (row.bonusRule) {
        case StatRow::KEEP: break;
        case StatRow::ADD: return row.Wrap(sum);
        case StatRow::ADD_HELD: return static_cast<int32_t>(std::clamp<int64_t>(sum, row.limits.min, row.limits.max));
        case StatRow::ADD_ATTACKS:
            return CDerivedStats::NumAttacksFloatToShort(
                CDerivedStats::NumAttacksShortToFloat(static_cast<int16_t>(value)) +
                CDerivedStats::NumAttacksShortToFloat(static_cast<int16_t>(bonus)));
        case StatRow::OR: return value | bonus;
        case StatRow::OR_SET_IN_CAMPAIGN: return value | bonus | IsCampaignMode();
    }
    return value;
}

}  // namespace

CDerivedStats::CDerivedStats() { BonusInit(); }

CDerivedStats::CDerivedStats(const CCreatureFileHeader& header, SpellLevels mage, SpellLevels priest) {
    Reload(header, mage, priest);
}

// Out of line, to spare everybody who includes the header the code for forty lists.
CDerivedStats::CDerivedStats(const CDerivedStats& other) = default;
CDerivedStats& CDerivedStats::operator=(const CDerivedStats& other) = default;
CDerivedStats::~CDerivedStats() = default;

void CDerivedStats::Reload(const CCreatureFileHeader& header, SpellLevels mage, SpellLevels priest) {
    for (const StatRow& row : STAT_TABLE) {
        if (!row.source.untouched) m_values[row.id] = row.source.read ? row.source.read(header) : row.source.constant;
    }
    m_generalState = header.m_generalState;
    m_perClassXP = header.KeepsPerClassXP();
    m_thiefXP = static_cast<int32_t>(header.m_thiefXP);
    m_mageXP = static_cast<int32_t>(header.m_mageXP);
    m_castingDurationMod = UNCHANGED_DURATION;
    m_disabledButtons = {};
    m_disabledSpellTypes = {};
    LoadSpellLevels(m_mageSpellLevels, mage);
    LoadSpellLevels(m_priestSpellLevels, priest);
    ClearWhatEffectsAdded();
}

void CDerivedStats::BonusInit() {
    m_values = {};
    m_values[OFFSET_KIT] = NO_KIT;
    m_values[OFFSET_CLASSSTRINGOVERRIDEMIXED] = NO_STRING;
    m_values[OFFSET_CLASSSTRINGOVERRIDELOWER] = NO_STRING;
    m_values[OFFSET_IGNOREDRAINDEATH] = IsCampaignMode();
    m_generalState = 0;
    m_perClassXP = false;
    m_thiefXP = 0;
    m_mageXP = 0;
    m_castingDurationMod = 0;
    LoadSpellLevels(m_mageSpellLevels, {});
    LoadSpellLevels(m_priestSpellLevels, {});
    ClearWhatEffectsAdded();
}

void CDerivedStats::ClearWhatEffectsAdded() {
    m_mentalSpeedMode = MENTAL_SPEED_SUBTRACT;
    m_bardSongSpell = CResRef();
    m_backstabSpell = CResRef();
    m_specificDamageMod = {};
    m_schoolSaveMod = {};
    m_spellStates.reset();
    ClearLists();
}

void CDerivedStats::ClearLists() {
    const auto clear = [](auto&... lists) { (lists.ClearAll(), ...); };
    clear(m_immunityProjectile, m_immunityEffect, m_immunityAIType, m_immunityWeapon, m_immunitySpell, m_immunityLevel,
          m_immunitySchool, m_immunitySecondary, m_immunityLevelDecrement, m_immunitySchoolDecrement,
          m_immunitySecondaryDecrement);
    clear(m_bounceProjectile, m_bounceEffect, m_bounceSpell, m_bounceLevel, m_bounceSchool, m_bounceSecondary,
          m_bounceLevelDecrement, m_bounceSchoolDecrement, m_bounceSecondaryDecrement, m_spellTrapLevel);
    clear(m_unequippableItems, m_unequippableItemTypes, m_unusableItems, m_unusableItemTypes);
    clear(m_toHitBonuses, m_damageBonuses, m_protectionCircles, m_weaponTypeOverrides, m_criticals, m_meleeEffects,
          m_rangedEffects);
    clear(m_contingencies, m_sequencers, m_persistantEffects, m_colorRanges, m_colorEffects);
}

CDerivedStats& CDerivedStats::operator+=(const CDerivedStats& bonus) {
    for (const StatRow& row : STAT_TABLE) m_values[row.id] = WithBonus(row, m_values[row.id], bonus.m_values[row.id]);
    AddWrapping(m_thiefXP, bonus.m_thiefXP);
    AddWrapping(m_mageXP, bonus.m_mageXP);
    AddWrapping(m_castingDurationMod, bonus.m_castingDurationMod);
    AddWrapping(m_specificDamageMod, bonus.m_specificDamageMod);
    AddWrapping(m_schoolSaveMod, bonus.m_schoolSaveMod);
    m_mentalSpeedMode |= bonus.m_mentalSpeedMode;
    m_spellStates |= bonus.m_spellStates;
    CheckLimits();
    return *this;
}

void CDerivedStats::CheckLimits() {
    if (HasState(STATE_DEAD)) m_generalState &= STATE_ANY_DEATH;

    for (const StatRow& row : STAT_TABLE) {
        auto [min, max, rule] = row.limits;
        if (rule == StatRow::Limits::RAISED_FLOOR && m_values[OFFSET_IGNOREDRAINDEATH] != 0) min = 1;
        if (rule == StatRow::Limits::CAMPAIGN_CEILING && IsCampaignMode()) max = StatRow::CAMPAIGN_MAX_LEVEL;

        // A level that a penalty took below 0 has wrapped, and must not pass for a very high one.
        int32_t& value = m_values[row.id];
        value = std::clamp<int32_t>(row.width == StatRow::U16 ? static_cast<int16_t>(value) : value, min, max);
    }
    m_castingDurationMod = std::max<int16_t>(m_castingDurationMod, 0);
}

void CDerivedStats::SetAtOffset(int16_t id, int32_t value) {
    if (const StatRow* row = ElementAt(STAT_TABLE, id - 1)) m_values[id] = row->Wrap(value);
}

void CDerivedStats::AddAtOffset(int16_t id, int32_t amount) {
    if (const StatRow* row = ElementAt(STAT_TABLE, id - 1)) m_values[id] = row->Wrap(int64_t{m_values[id]} + amount);
}

bool CDerivedStats::HasImprovedInvisibility() const { return !IsCampaignMode() && HasState(STATE_IMPROVEDINVISIBLE); }

bool CDerivedStats::SetSpellState(uint32_t state) {
    if (!IsIndexOf(m_spellStates, state) || m_spellStates[state]) return false;
    m_spellStates.set(state);
    return true;
}

bool CDerivedStats::ResetSpellState(uint32_t state) {
    if (!GetSpellState(state)) return false;
    m_spellStates.reset(state);
    return true;
}

uint32_t CDerivedStats::GetExtState() const {
    uint32_t word = 0;
    for (size_t bit = 0; bit < std::size(EXT_STATES); ++bit) word |= uint32_t{GetSpellState(EXT_STATES[bit])} << bit;
    return word;
}

void CDerivedStats::SetExtState(uint32_t state) {
    if (state < SETTABLE_EXT_STATES) SetSpellState(EXT_STATES[FIRST_SETTABLE_EXT_STATE + state]);
}

uint8_t CDerivedStats::GetFalseColor(uint8_t range) const {
    const auto* found = FindIf(m_colorRanges, [&](const CColorRange& entry) { return entry.m_range == range; });
    return found ? found->m_color : NO_FALSE_COLOR;
}

float CDerivedStats::NumAttacksShortToFloat(int16_t stored) {
    const int count = std::abs(stored);
    if (count > 2 * MAX_ATTACKS) return 0;
    const float attacks =
        count <= MAX_ATTACKS ? static_cast<float>(count) : static_cast<float>(count - MAX_ATTACKS) - 0.5f;
    return stored < 0 ? -attacks : attacks;
}

int16_t CDerivedStats::NumAttacksFloatToShort(float attacks) {
    const float wanted = std::min<float>(std::abs(attacks), MAX_ATTACKS);
    for (int16_t stored = 0; stored <= 2 * MAX_ATTACKS; ++stored) {
        if (NumAttacksShortToFloat(stored) == wanted) return static_cast<int16_t>(attacks < 0 ? -stored : stored);
    }
    return 0;
}

int32_t CDerivedStats::GetCriticalValue(bool offHand, int32_t itemType, int32_t attackType, int32_t kind) const {
    int32_t sum = 0;
    for (const CCriticalEntry& entry : m_criticals) {
        if (entry.Matches(offHand, itemType, attackType, kind)) AddWrapping(sum, entry.m_bonus);
    }
    return sum;
}

int32_t CDerivedStats::GetCastingTime(int32_t time) const {
    const int32_t speed = m_values[OFFSET_MENTALSPEED];
    switch (m_mentalSpeedMode) {
        case MENTAL_SPEED_SUBTRACT:
            return static_cast<int32_t>(std::clamp<int64_t>(int64_t{time} - speed, 0, INT32_MAX));
        case MENTAL_SPEED_SET: return speed;
        default: return std::min(speed, time);
    }
}

void addStatRating(std::vector<StatRating>& ratings, float& total, const CString& statName, float weight) {
    const float worth = Rules().GetStatValue(statName) * weight;
    total += worth;
    ratings.push_back({statName, weight, worth});
}

void CGameSprite::AddStatToRating(std::vector<StatRating>& ratings, float& total, const CString& statName,
                                  float weight) {
    addStatRating(ratings, total, statName, weight);
}

float CDerivedStats::GetRating(std::vector<StatRating>& ratings) const {
    float total = 0;
    for (int16_t id = 0; id < RATED_STAT_IDS; ++id) {
        CGameSprite::AddStatToRating(ratings, total, Rules().GetStatName(id), static_cast<float>(GetAtOffset(id)));
    }
    return total;
}

// Calls field(offset, member) for everything in the image.
void CDerivedStats::ImageFields(auto field, auto& self) {
    for (const StatRow& row : STAT_TABLE) {
        if (row.imageOffset == StatRow::NOT_STORED) continue;
        auto& value = self.m_values[row.id];
        switch (row.width) {
            case StatRow::S16: field(row.imageOffset, As<int16_t>(value)); break;
            case StatRow::U16: field(row.imageOffset, As<uint16_t>(value)); break;
            case StatRow::S32: field(row.imageOffset, value); break;
        }
    }
    field(0, self.m_generalState);
    field(100, As<int32_t>(self.m_perClassXP));
    field(104, self.m_thiefXP);
    field(108, self.m_mageXP);
    field(206, self.m_castingDurationMod);
    field(216, self.m_mentalSpeedMode);
    field(476, self.m_bardSongSpell);
    field(484, self.m_backstabSpell);
    field(514, self.m_specificDamageMod);
    field(536, self.m_schoolSaveMod);
}

Bytes CDerivedStats::Marshal() const {
    ByteWriter writer;
    writer(Padding{IMAGE_SIZE});
    ImageFields([&](int offset, const auto& member) { writer.Patch(offset, member); }, *this);
    return writer.Take();
}

bool CDerivedStats::Unmarshal(ByteSpan image) {
    if (image.size() < IMAGE_SIZE) {
        Log("A creature's statistics are incomplete");
        return false;
    }
    ImageFields([&](int offset, auto&& member) { ByteReader(image).At(offset)(member); }, *this);
    return true;
}
