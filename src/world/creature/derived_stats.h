// Everything about a creature that effects can change.
//
// A rebuild reloads the derived statistics from the stored header and clears a second block, the bonus. Every effect
// then writes states, list entries and absolute values into the first and increments into the second, and at last the
// bonus is added in. stat_table.cpp says what each step does to each statistic.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "world/creature/color_lists.h"
#include "world/creature/creature_records.h"
#include "world/creature/stat_ids.h"
#include "world/effects/bonus_lists.h"
#include "world/effects/contingency.h"
#include "world/effects/immunity_lists.h"
#include "world/effects/persistent_effect.h"

struct StatRating {
    CString name;
    float value = 0;
    float weightedValue = 0;
};

class CDerivedStats : public CStatIds {
public:
    static constexpr uint32_t IMAGE_SIZE = 760;
    static constexpr uint8_t NO_FALSE_COLOR = 255;

    // One record for each spell level from the first on. Any may be null or missing.
    using SpellLevels = std::span<const CCreatureFileMemorizedSpellLevel* const>;

    enum ClassGroup { GROUP_WIZARD = 1, GROUP_WARRIOR = 2, GROUP_PRIEST = 3, GROUP_ROGUE = 4 };
    enum SpellType { SPELLS_ARCANE, SPELLS_DIVINE, SPELLS_INNATE, SPELL_TYPE_COUNT };
    // How OFFSET_MENTALSPEED bears on a casting time.
    enum MentalSpeedMode : int32_t { MENTAL_SPEED_SUBTRACT = 0, MENTAL_SPEED_SET = 1, MENTAL_SPEED_AT_MOST = 2 };

    // An empty bonus block.
    CDerivedStats();
    explicit CDerivedStats(const CCreatureFileHeader& header, SpellLevels mage = {}, SpellLevels priest = {});
    CDerivedStats(const CDerivedStats& other);
    CDerivedStats& operator=(const CDerivedStats& other);
    ~CDerivedStats();

    // ---- The rebuild

    void Reload(const CCreatureFileHeader& header, SpellLevels mage = {}, SpellLevels priest = {});
    void BonusInit();
    // Ends with CheckLimits.
    CDerivedStats& operator+=(const CDerivedStats& bonus);
    void CheckLimits();

    // ---- Statistics by id. One that names none reads as 0 and cannot be written; a value wraps to its width.

    int32_t GetAtOffset(int16_t id) const {
        if (id == OFFSET_CRITICALHITBONUS) return GetCriticalValue(false, 0, 0, CCriticalEntry::HIT);
        return id > 0 && id <= STAT_COUNT ? m_values[id] : 0;
    }
    void SetAtOffset(int16_t id, int32_t value);
    void AddAtOffset(int16_t id, int32_t amount);

    // ---- States

    bool HasState(uint32_t anyOf) const { return (m_generalState & anyOf) != 0; }
    bool HasImprovedInvisibility() const;
    // Set and Reset answer whether they changed anything. There is no state above 255.
    bool GetSpellState(uint32_t state) const { return state < m_spellStates.size() && m_spellStates[state]; }
    bool SetSpellState(uint32_t state);
    bool ResetSpellState(uint32_t state);
    // Thirty-two of the spell states, seen as one word. SetExtState takes 0 to 9 for its bits 18 to 27.
    uint32_t GetExtState() const;
    void SetExtState(uint32_t state);
    // The colour that an effect has put in place of a range's own.
    uint8_t GetFalseColor(uint8_t range) const;

    // ---- Combat and casting

    // Stored counts 0 to 5 are whole attacks in a round; 6 to 10 stand for 0.5 to 4.5.
    static float NumAttacksShortToFloat(int16_t stored);
    static int16_t NumAttacksFloatToShort(float attacks);
    int32_t GetCriticalValue(bool offHand, int32_t itemType, int32_t attackType, int32_t kind) const;
    int32_t GetCastingTime(int32_t time) const;
    float GetRating(std::vector<StatRating>& ratings) const;

    // ---- Levels and experience. `classId` is the creature's class, `subClass` one of those it combines.

    StatId GetLevelField(uint8_t classId, uint8_t subClass) const;
    uint16_t GetLevel(uint8_t classId, uint8_t subClass) const;
    void SetLevel(uint8_t classId, uint8_t subClass, uint8_t level);
    int GetAverageLevel(uint8_t classId) const;
    int GetMaximumLevel(uint8_t classId) const;
    // 0 for a class with no part in the group.
    uint8_t GetWarriorLevel(uint8_t classId) const;
    uint8_t GetWizardLevel(uint8_t classId) const;
    uint8_t GetRogueLevel(uint8_t classId) const;
    uint8_t GetPriestLevel(uint8_t classId) const;
    uint8_t GetClassLevel(uint8_t classId, int group) const;
    uint8_t GetWizardLevelCast(uint8_t classId) const;
    uint8_t GetPriestLevelCast(uint8_t classId) const;

    int32_t& GetXPField(uint8_t subClass);
    const int32_t& GetXPField(uint8_t subClass) const;
    // The experience that counts for `subClass`. Unless it is dual-classed, a creature's active class is its class.
    uint32_t GetXP(uint8_t classId, uint8_t subClass, uint8_t activeClass, uint8_t inactiveClass) const;

    // ---- The image that travels between players: the numbers, without spell states or lists.

    Bytes Marshal() const;
    // Refuses an image that is cut short, and changes nothing.
    bool Unmarshal(ByteSpan image);

    // ---- Values without an id

    uint32_t m_generalState = 0;
    bool m_perClassXP = false;  // then OFFSET_XP is the fighter's
    int32_t m_thiefXP = 0;
    int32_t m_mageXP = 0;
    int16_t m_castingDurationMod = 0;  // percent
    int32_t m_mentalSpeedMode = MENTAL_SPEED_SUBTRACT;
    CResRef m_bardSongSpell;
    CResRef m_backstabSpell;
    std::array<int16_t, 11> m_specificDamageMod{};
    std::array<int16_t, 12> m_schoolSaveMod{};
    std::array<CCreatureFileMemorizedSpellLevel, 9> m_mageSpellLevels{};
    std::array<CCreatureFileMemorizedSpellLevel, 7> m_priestSpellLevels{};
    std::array<bool, 16> m_disabledButtons{};
    std::array<bool, SPELL_TYPE_COUNT> m_disabledSpellTypes{};

    // ---- Immunities

    CImmunitiesProjectile m_immunityProjectile;
    CImmunitiesEffect m_immunityEffect;
    CImmunitiesAIType m_immunityAIType;
    CImmunitiesWeapon m_immunityWeapon;
    CImmunitiesSpellList m_immunitySpell;
    CImmunitiesSpellLevel m_immunityLevel;
    CImmunitiesSchoolAndSecondary m_immunitySchool;
    CImmunitiesSchoolAndSecondary m_immunitySecondary;
    CImmunitiesSpellLevelDecrementing m_immunityLevelDecrement;
    CImmunitiesSchoolAndSecondaryDecrementing m_immunitySchoolDecrement;
    CImmunitiesSchoolAndSecondaryDecrementing m_immunitySecondaryDecrement;

    // ---- Bounces and traps

    CImmunitiesProjectile m_bounceProjectile;
    CImmunitiesEffect m_bounceEffect;
    CImmunitiesSpellList m_bounceSpell;
    CImmunitiesSpellLevel m_bounceLevel;
    CImmunitiesSchoolAndSecondary m_bounceSchool;
    CImmunitiesSchoolAndSecondary m_bounceSecondary;
    CImmunitiesSpellLevelDecrementing m_bounceLevelDecrement;
    CImmunitiesSchoolAndSecondaryDecrementing m_bounceSchoolDecrement;
    CImmunitiesSchoolAndSecondaryDecrementing m_bounceSecondaryDecrement;
    CImmunitiesSpellLevelDecrementing m_spellTrapLevel;

    // ---- Forbidden items

    CImmunitiesItemEquipList m_unequippableItems;
    CImmunitiesItemTypeEquipList m_unequippableItemTypes;
    CImmunitiesItemEquipList m_unusableItems;  // filled, but read by nothing
    CImmunitiesItemTypeEquipList m_unusableItemTypes;

    // ---- Combat

    CSelectiveBonusList m_toHitBonuses;
    CSelectiveBonusList m_damageBonuses;
    CSelectiveBonusList m_protectionCircles;  // to saving throws
    CSelectiveWeaponTypeList m_weaponTypeOverrides;
    CCriticalEntryList m_criticals;
    CApplyEffectList m_meleeEffects;
    CApplyEffectList m_rangedEffects;

    // ---- Stored spells, effects that act every tick, colours

    CContingencyList m_contingencies;
    CContingencyList m_sequencers;
    CPersistantEffectListRegenerated m_persistantEffects;
    CColorRanges m_colorRanges;
    CColorEffects m_colorEffects;

private:
    void ClearWhatEffectsAdded();
    void ClearLists();
    uint8_t GetGroupLevel(uint8_t classId, uint8_t subClass) const;
    static void ImageFields(auto field, auto& self);

    std::array<int32_t, STAT_COUNT + 1> m_values{};  // by id, each already cut to its width
    std::bitset<256> m_spellStates;
};
