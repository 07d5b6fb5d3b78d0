// Every rule that the engine reads from the game's tables. The game object holds the one instance: Rules().
//
// No query fails. A missing table, row or column reads as the table's default, and a cell without a number as 0. Texts
// are string references, CTlkTable::STRREF_NONE where there is none. Each section below has its own source file.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "foundation/containers.h"
#include "res/2da.h"
#include "world/rules/class_table.h"
#include "world/rules/presentation_answers.h"
#include "world/rules/rule_answers.h"
#include "world/rules/rule_catalogue.h"
#include "world/rules/rule_keys.h"
#include "world/rules/slot_layout.h"
#include "world/rules/timer_world.h"
#include "world/script/id_list.h"

class CDerivedStats;
class CGameSprite;
class CItem;

// The item that stands for an amount of gold. It depends on the engine mode.
extern CResRef CITEM_RANDOM_GOLD_RESREF;

class CRuleTables : public CRuleCatalogue, public CRuleKeys {
public:
    static constexpr uint32_t TIME_RESTING = 8 * CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
    static constexpr uint32_t TIME_TRAVELLING = 4 * CTimerWorld::TIMESCALE_MSEC_PER_HOUR;

    // Loads everything, without the game object.
    CRuleTables();

    // ---- The tables, and what is worked out from them at the start

    const C2DArray& Table(TableId table) const { return m_tables[table]; }
    const CAIIdList& List(ListId list) const { return m_lists[list]; }
    // A table outside the catalogue, such as one that a cell names. It is parsed when first asked for, and kept.
    const C2DArray& NamedTable(const CResRef& name) const;
    // Puts another resource in a table's place. Nothing that was worked out from the table changes.
    void LoadTable(TableId table, const CResRef& name) { m_tables[table].Load(name); }
    // A cell that holds nothing, and so ends a row that is a list.
    static bool IsBlankCell(std::string_view cell) { return cell.empty() || cell == "*"; }

    // By PPOPTION_ row; 0 for any other.
    uint8_t GetPickPocketOption(int option) const {
        return IsIndexOf(m_pickPocketOptions, option) ? m_pickPocketOptions[option] : 0;
    }
    int32_t GetConcentrationSetting() const { return m_concentration; }
    // Both are empty for a type or kind that the tables do not have.
    DamageTypeInfo GetDamageType(int type) const;
    SoundSlots GetSoundSlots(int soundKind) const;
    // Any number of degrees, negative too.
    const AngleValues& GetAngle(int degrees) const;

    // ---- Keys of classes, races and alignments; empty for an id that has none

    CString GetClassString(uint8_t classId, uint32_t kit = KIT_NONE) const;
    // With its kit; of the new class if it is dual-classed.
    CString GetActiveClassString(const CGameSprite& creature) const;
    static CString GetRaceString(uint8_t race);
    static CString GetAlignmentString(uint8_t alignment);
    static CString GetReputationString(uint16_t reputation);
    static CString GetReputationPowerString(uint16_t reputation);
    // The column of WEAPON_PROFICIENCIES.
    int GetProficiencyClassIndex(uint8_t classId, uint32_t kit) const;
    int GetClassFromKitId(uint32_t kitId) const;
    int GetClassKitCount(uint8_t classId) const;
    // Null for a multi-class and a monster.
    const C2DArray* GetClassAbilityTable(uint8_t classId, uint32_t kit) const;

    // ---- Names and descriptions. `flags` are those of the creature's file, which say whether it has fallen.

    uint32_t GetRaceTextLower(int race) const;
    uint32_t GetRaceTextDescription(int race) const;
    uint32_t GetRaceTextMixed(int race) const;
    uint32_t GetRaceTextBiography(int race) const;
    uint32_t GetClassTextLower(int classId, uint32_t kit, uint32_t flags) const;
    uint32_t GetClassTextDescription(int classId, uint32_t kit, uint32_t flags) const;
    uint32_t GetClassTextMixed(int classId, uint32_t kit, uint32_t flags) const;
    uint32_t GetClassTextBiography(int classId, uint32_t kit, uint32_t flags) const;
    uint32_t GetClassBriefDescription(int classId, uint32_t kit, uint32_t flags) const;
    uint32_t GetClassFallenNotice(int classId, uint32_t kit, uint32_t flags) const;
    static uint32_t GetAlignmentStringRef(uint8_t alignment);
    static uint32_t GetAlignmentDescStringRef(uint8_t alignment);

    // Both leave the tokens TOKEN_FIGHTERTYPE and TOKEN_MAGESCHOOL set. The creature may be null.
    ClassName GetClassStringLower(uint8_t classId, uint32_t kit, uint32_t flags, const CGameSprite* creature) const;
    ClassName GetClassStringMixed(uint8_t classId, uint32_t kit, uint32_t flags, const CGameSprite* creature) const;
    // The short name by which a session's listing knows the class.
    static CString GetClassStringGameSpy(uint8_t classId);
    CString GetRaceStringMixed(uint8_t race) const;
    static CString GetAlignmentStringMixed(uint8_t alignment);
    static CString GetGenderStringMixed(uint8_t gender);

    // ---- What a class, a race or an alignment allows

    static std::span<const uint8_t> GetSubClasses(uint8_t classId) { return ClassInfoOf(classId).Parts(); }
    // The multi-class that the two make, in either order.
    static std::optional<uint8_t> GetDualClass(uint8_t first, uint8_t second);
    // A target of 0 asks whether there is any class to change to.
    bool IsDualClassAllowed(uint8_t classId, uint8_t target, uint32_t kit) const;
    // The scores needed to leave a class, and to take one up.
    AbilityScores GetDualClassMinAbilitiesSrc(uint8_t classId, uint32_t kit) const;
    AbilityScores GetDualClassMinAbilitiesDst(uint8_t classId, uint32_t kit) const;
    bool IsClassRaceCompatable(uint8_t classId, uint8_t race) const;
    bool IsValidMageSchool(uint32_t specialization, uint8_t race) const;
    // Schools 1 to 9 and their kit bits; 0 for any other.
    static uint8_t MapCharacterSpecializationToSchool(uint32_t specialization);
    static uint32_t MapSchoolToCharacterSpecialization(uint8_t school);
    bool IsValidAlignment(uint8_t classId, uint8_t alignment, uint32_t kit) const;
    // `notUsableBy` is the exclusion word of an item or a spell.
    static bool IsUsableByAlignment(uint32_t notUsableBy, uint8_t alignment);
    // What an item's kit exclusions are tested against.
    static uint32_t GetUsabilityBits(const CGameSprite& creature);
    bool CanFall(uint8_t classId, uint32_t kit) const;
    uint32_t GetRaceFeatures(uint8_t race, uint32_t mask) const;

    // ---- New games and new characters

    StartArea GetStartArea() const;
    StartArea GetStartAreaTutorial() const;
    StartArea GetStartAreaMP() const;
    // By place in the party, from 0.
    CPoint GetStartPoint(int member) const;
    CPoint GetStartPointTutorial(int member) const;
    CPoint GetStartPointMP(int member) const;
    CResRef GetZQJStartPartyMember(int member) const;

    static int RollStartingGold(int sides, int rolls, int modifier, int multiplier);
    int GetStartingGold(const CGameSprite& creature) const;
    int GetStartingReputation(uint8_t alignment) const;
    CResRef GetStartWeapon(uint8_t classId) const;
    static uint16_t GetAnimationType(const CAIObjectType& type);
    // Writes them into the creature's stored values.
    void GetDefaultColours(CGameSprite& creature) const;

    // A ranger's choices, by row.
    uint32_t GetRangerHatedRaceStrref(int row) const;
    uint8_t GetRangerHatedRaceIds(int row) const;
    uint32_t GetRangerHatedRaceHelp(int row) const;
    uint32_t GetRangerHatedRaceStrrefFromIds(uint16_t race) const;

    // ---- Experience and levels. `before` and `after` are the statistics around a change of level.

    // The experience at which a single class reaches the level; 0 for any other class.
    uint32_t GetNextLevelXP(uint8_t classId, uint8_t level) const;
    uint32_t FindNextLevelXP(std::string_view classKey, uint8_t level) const;
    // Raises the levels to what the experience has earned.
    void GetNextLevel(const CAIObjectType& type, CDerivedStats& stats) const;
    void GetNextLevelSubClass(uint8_t classId, uint8_t part, uint8_t active, uint8_t inactive,
                              CDerivedStats& stats) const;
    uint32_t GetXPCap(const CAIObjectType& type) const;

    LevelUpPicks GetNumLevelUpAbilities(const CAIObjectType& type, const CDerivedStats& before,
                                        const CDerivedStats& after) const;
    // Each is empty for a class that has nothing to pick from.
    CString GetLevelUpAbilityTableString(const CGameSprite& creature) const;
    CString GetLevelUpAbilityTableString(std::string_view classKey) const;
    CGameAbilityList GetLevelUpAbilities(const CGameSprite& creature) const;
    CGameAbilityList GetLevelUpAbilities(std::string_view classKey) const;

    // ---- Weapon proficiencies

    int GetProficiencySlots(const CAIObjectType& type, const CDerivedStats& before, const CDerivedStats& after,
                            bool useInactive) const;
    int GetSubClassProficiencySlots(uint8_t classId, int oldLevel, int newLevel) const;
    // The most stars that the class may ever put into a proficiency. `first` and `second` are equal unless it is a dual
    // class, and then `secondCounts` says whether the second has a say.
    uint16_t GetClassProficiency(uint8_t classId, uint8_t first, uint8_t second, bool secondCounts, int proficiency,
                                 uint32_t kit) const;
    // The most stars in any one proficiency at a level.
    int GetMaximumProficiency(int level, uint8_t classId) const;
    // Not 0 if the class or character of that row may take the proficiency, in engine mode 3.
    int GetClassWeapon(std::string_view row, int proficiency) const;
    int GetProficiencyId(int row) const;
    uint32_t GetProficiencyName(int proficiency) const;
    // Leaves the TOKEN_DOTS tokens set.
    uint32_t GetProficiencyDescription(int proficiency) const;
    WeaponStyleBonuses GetProfBonuses(int style, int points) const;
    // The active and inactive class and whether the inactive one is usable do not change the count; callers pass them.
    int GetNumQuickWeaponSlots(uint8_t classId, uint8_t activeClass, uint8_t inactiveClass, bool inactiveUsable,
                               uint32_t kit, std::string_view scriptName) const;

    // ---- Hit points

    // For one level.
    static int RollHitPoints(int sides, int rolls, int level, int minRoll, int modifier);
    // For the levels above `oldLevel`, from a class's table of dice. `sides` and `modifier` overrule the table.
    static int RollHitPoints(const C2DArray& dice, int oldLevel, int newLevel, int minRoll, int divisor,
                             std::optional<int> sides = {}, std::optional<int> modifier = {});
    // For one part of a class.
    int RollHitPoints(uint8_t classId, uint8_t part, const CDerivedStats& before, const CDerivedStats& after,
                      int minRoll, int divisor, bool useKit) const;
    // Without the constitution bonus.
    int GetHitPoints(const CAIObjectType& type, const CDerivedStats& before, const CDerivedStats& after,
                     uint8_t constitution) const;
    ConstitutionBonus GetHPCONBonus(uint8_t classId, uint8_t constitution) const;
    int GetHPCONBonusTotal(const CAIObjectType& type, const CDerivedStats& stats, uint8_t constitution) const;
    int GetConFatigueBonus(uint8_t constitution) const;

    // ---- Saving throws, to-hit and attacks. `save` is DEATH, WANDS, POLY, BREATH or SPELL.

    int FindSavingThrow(uint8_t classId, uint8_t part, const CDerivedStats& stats, std::string_view save) const;
    int GetSavingThrow(const CAIObjectType& type, const CDerivedStats& stats, uint8_t constitution,
                       std::string_view save) const;
    int FindTHAC0(uint8_t classId, uint8_t part, const CDerivedStats& stats) const;
    int GetTHAC0(const CAIObjectType& type, const CDerivedStats& stats) const;
    int GetClassTHAC0Bonus(const CGameSprite& creature) const;
    int GetRaceTHAC0Bonus(int proficiency, uint8_t race) const;
    // Extra attacks in a round, as WEAPON_ATTACKS writes them.
    int GetClassAPRBonus(const CAIObjectType& type, const CDerivedStats& stats, int proficiencyPoints) const;
    bool ClassGetsSpecializationAPR(uint8_t classId, uint32_t kit) const;
    int ClassUnarmedAPRDivisor(uint8_t classId, uint32_t kit) const;
    int ClassZeroSkillTHAC0Bonus(uint8_t classId, uint32_t kit) const;
    CString GetMonkFist(int level) const;

    // ---- Spells. Spell levels count from 1.

    PriestSpellSlots GetMaxMemorizedSpellsPriest(const CAIObjectType& type, const CDerivedStats& stats,
                                                 int spellLevel) const;
    int GetMaxMemorizedSpellsRanger(const CAIObjectType& type, const CDerivedStats& stats, int spellLevel) const;
    int GetMaxMemorizedSpellsMage(const CAIObjectType& type, const CDerivedStats& stats, uint32_t kit,
                                  int spellLevel) const;
    // What intelligence allows.
    int GetMaxSpellLevel(const CDerivedStats& stats) const;
    int GetMaxSpellsPerLevel(const CDerivedStats& stats) const;

    // The standard spells.
    int GetNumPriestSpells(int spellLevel) const;
    int GetNumMageSpells(int spellLevel) const;
    static CResRef GetPriestSpell(int spellLevel, int index);
    static CResRef GetMageSpell(int spellLevel, int index);
    CResRef GetAutoSpellPick(uint8_t spellLevel, uint8_t index) const;
    CResRef GetAutoSpellPickShaman(uint8_t spellLevel, uint8_t index) const;
    bool IsSpellHidden(std::string_view spell) const;
    bool IsFinalSpell(std::string_view spell) const;
    bool IsSpellRemoved(std::string_view spell) const;

    CResRef GetFamiliar(uint8_t alignment) const;
    int GetSummonLimit(std::string_view name) const;
    // `column` is a CLASS_SPELL_COLUMN.
    int GetSpellAbilityValue(int classId, int column) const;

    // ---- Thief skills and lore

    static ThiefSkills GetBaseSkillPoints() { return {}; }
    // What race, dexterity and effects give, scaled by class. All 0 unless the selector is that of a living object.
    ThiefSkills GetSkillBonusValue(const CAIObjectType& type, const CDerivedStats& stats) const;
    // Adds that to the skills, which stop at 0.
    void GetSkillBonus(const CAIObjectType& type, const CDerivedStats& stats, ThiefSkills& skills) const;
    // The scale. A class of 0 stands for the creature's own.
    int GetThiefSkillPercentage(const CGameSprite& creature, std::string_view skill, uint8_t classId) const;
    int GetInnateClassSkill(const CGameSprite& creature, std::string_view skill) const;
    // Points to spend.
    int GetThiefSkillsStart(const CGameSprite& creature) const;
    int GetThiefSkillsLevelUp(const CGameSprite& creature) const;
    int GetThiefSkillsDual() const;
    uint8_t GetBardSkillPoints(uint8_t level) const;
    uint8_t GetRangerSkillPoints(uint8_t level) const;
    uint8_t GetShamanSkillPoints(uint8_t level) const;
    int GetSetSnareLimit(const CGameSprite& creature) const;
    int GetSlotStealSkill(int slot) const;
    int GetLoreBonus(uint8_t intelligence, uint8_t wisdom) const;

    // ---- Single look-ups

    int GetItemTypeSlot(int itemType) const;
    CResRef GetItemTakeSound(const CItem& item) const;
    CResRef GetItemDropSound(const CItem& item) const;
    CString GetItemUseUser(std::string_view item) const;
    uint32_t GetItemUseString(std::string_view item) const;
    int GetItemUseFlag(std::string_view item) const;

    // Each gives the world screen's present setting where the table has no positive number.
    int GetBanterFrequency() const;
    int GetBanterProbability() const;
    int GetBanterReplayDelay() const;
    int GetBanterSpecialProbability() const;

    int GetAnimationSpeed(uint16_t animation, int defaultSpeed) const;
    // Where an installation could tell more of an animation than its built-in row: no table does, so it answers 0
    // (no entry) and writes nothing, and the animation keeps its own values.
    struct ExtraAnimationFields {
        bool* detectedByInfravision = nullptr;
        uint8_t* colorBlood = nullptr;
        uint8_t* colorChunks = nullptr;
        int32_t* soundFreq = nullptr;
        uint8_t* personalSpace = nullptr;
        CString* resRef = nullptr;
    };
    int GetExtraAnimation(uint16_t animation, const ExtraAnimationFields& fields) const;
    CString GetAchievement(std::string_view variable) const;
    float GetStatValue(std::string_view statName) const;
    CString GetStatName(int id) const;

    // The three columns of a row of SPELL_PROTECTIONS.
    int32_t GetSpellProtectionStat(int row) const;
    int32_t GetSpellProtectionValue(int row) const;
    int32_t GetSpellProtectionRelation(int row) const;

    enum Relation {
        RELATION_LESS_OR_EQUAL,
        RELATION_EQUAL,
        RELATION_LESS,
        RELATION_GREATER,
        RELATION_GREATER_OR_EQUAL,
        RELATION_NOT_EQUAL,
        RELATION_BITS_WITHIN,  // every bit of the value is in the reference
        RELATION_HAS_ALL_BITS,
        RELATION_HAS_ANY_BIT,
        RELATION_HAS_NO_BIT,
        RELATION_BITS_BEYOND,
        RELATION_LACKS_A_BIT,
    };
    // False for an unknown relation.
    static bool Compare(uint32_t value, uint32_t reference, int relation);

    // ---- Inventory slots. For a slot that there is not, a number is NO_SLOT and a type SLOT_ALL.

    std::span<const InventorySlot> GetInventorySlots(EquipmentSlotTypes type) const;
    int32_t GetInventorySlotTotalCountFromType(EquipmentSlotTypes type) const;
    // An index past the type's last slot stands for the last.
    int32_t GetInventorySlotEquipmentOffsetFromType(EquipmentSlotTypes type, int32_t index) const;
    int32_t GetInventorySlotButtonIDFromType(EquipmentSlotTypes type, int32_t index) const;
    int32_t GetInventorySlotSaveIndexFromType(EquipmentSlotTypes type, int32_t index) const;

    int32_t GetInventorySlotIndexFromOffset(EquipmentSlotTypes type, int32_t offset) const;
    bool IsSlotOfType(int32_t offset, EquipmentSlotTypes type) const {
        return GetInventorySlotIndexFromOffset(type, offset) != NO_SLOT;
    }
    EquipmentSlotTypes GetInventorySlotTypeFromIndex(int32_t offset) const;
    int32_t GetInventorySlotSaveIndexFromIndex(int32_t offset) const;
    int32_t GetInventorySlotEquipmentOffsetFromButtonID(int32_t buttonId) const;
    // The order in which a creature file lists its items.
    EquipmentSlotTypes GetInventorySlotTypeToSaveAtPosition(int32_t position) const;

    // ---- Protection from spells

    // Whether the target meets that row of SPELL_PROTECTIONS; no target meets them all. The caster may be null, and
    // `value` stands in for a -1 in the row.
    bool IsProtectedFromSpell(int row, const CGameSprite* target, const CGameSprite* caster, int32_t value) const;
    // The row of SEVEN_EYES whose ward the target has against such an effect, with its message; or -1.
    int SevenEyesImmunity(const CGameSprite& target, int32_t opcode, int32_t param2, std::string_view resource,
                          uint32_t& message) const;

    // ---- Equipment, prices and class values

    // For a character who starts at a high level: what it is due, and handing that over.
    std::vector<StartItem> GetStartEquipment(const CGameSprite& creature, bool anyClass) const;
    void Add25StartEquipment(CGameSprite& creature, bool anyClass) const;
    // A name that has a row in RANDOM_TREASURE_DVL becomes one of that row's cells.
    void GetRandomItem(CString& name) const;
    uint32_t GetItemAbilityDescription(const CResRef& item, int ability) const;
    int IsItemExclusive(const CItem* item) const;
    // The item's row of SPECIAL_ITEMS if that has a bit of the mask, and else 0; -1 without a row.
    int GetSpecialItemPriority(const CResRef& item, uint32_t mask) const;

    void AdjustStoreMarkup(uint8_t charisma, int16_t reputation, uint32_t& markup) const;
    int GetRaiseDeadCost(const CAIObjectType& type, const CDerivedStats& stats) const;

    int GetBaseLore(const CAIObjectType& type, const CDerivedStats& stats) const;
    int GetBackstabMultiplier(const CAIObjectType& type, const CDerivedStats& stats, uint32_t kit) const;
    int GetSneakAttack(const CAIObjectType& type, const CDerivedStats& stats, uint32_t kit) const;
    int GetCripplingStrike(const CAIObjectType& type, const CDerivedStats& stats, uint32_t kit) const;
    static int GetLayOnHandsAmount(const CAIObjectType& type, const CDerivedStats& stats);
    IntoxicationInfo GetIntoxicationInfo(uint8_t constitution) const;
    // Nothing for a row that is not to be offered.
    std::optional<ContingencyChoice> GetContingencyCondition(int row) const;
    std::optional<ContingencyChoice> GetContingencyTarget(int row) const;

    // ---- Campaigns, chapters and presentation

    // False, with nothing changed, for a campaign that CAMPAIGN does not list.
    bool SetCampaign(std::string_view campaign);
    void UnsetCampaign();

    ChapterText GetChapterText(const CResRef& chapter, const ChapterReader& reader) const;
    std::vector<CResRef> GetChapterBMP(const CResRef& chapter, const ChapterReader& reader) const;
    // -1 for none.
    int32_t GetChapterSong(const CResRef& chapter) const;
    uint32_t GetLoadingHint(int index) const;
    // The table's last row is never shown.
    int GetNumLoadingHints() const;

    std::optional<SoundEnvironmentPreset> GetSoundEnvironment(std::string_view name) const;
    FogAreaSettings GetWedFogAreaSettings(const CResRef& area) const;
    // False when the area has no source of fog; what was read before that showed stays in `settings`.
    bool GetWedFogPointSettings(const CResRef& area, FogPointSettings& settings) const;
    int32_t GetAreaCreatureNodeCount(const CResRef& area) const;

    // By a companion's script name.
    CString GetPostDialogFile(std::string_view name) const;
    CString GetJoinDialogFile(std::string_view name) const;
    CString GetDreamFile(std::string_view name) const;
    CString GetBanterDialogFile(std::string_view name) const;
    CString GetDefaultScript(std::string_view name) const;
    const C2DArray& GetNPCChart() const;
    const C2DArray& GetSummoningTable(int index) const;

    // Leaves the token TOKEN_SCRIPT set.
    ScriptDescription GetScriptDescription(std::string_view script) const;
    CString GetCharacterStateDescription(int state) const;
    CString GetMovieDescription(const CResRef& movie) const;
    CString GetSpellDescription(const CResRef& spell) const;
    CString GetSpellSoundEffect(const CResRef& spell) const;
    uint32_t GetReputationDescription(int16_t reputation) const;
    int32_t GetDonateRumorChance(int32_t amount) const;
    int32_t GetBountyChance(int16_t row) const;

    // The ending of a custom voice's sound name. True when the table marks it with "!".
    bool GetCustomSound(CString& name, uint8_t index) const;
    // A custom voice has no texts: it gives 0 where it has the sound.
    uint32_t GetCharacterSound(std::string_view soundSet, uint8_t index, uint8_t gender) const;

private:
    static constexpr int DAMAGE_TYPE_COUNT = 16;
    static constexpr int SOUND_KIND_COUNT = 50;
    static constexpr int DEGREES = 360;

    void LoadListedTables();
    void ReadSettings();
    void ReadSoundSlots();
    void ComputeAngles();
    void InitializeSlotData();
    void SortInventorySlotSaveOrder();

    std::array<C2DArray, TABLE_COUNT> m_tables;
    std::array<CAIIdList, LIST_COUNT> m_lists;
    mutable std::unordered_map<CResRef, C2DArray> m_namedTables;
    std::vector<C2DArray> m_kitAbilityTables;  // from row 1 of KIT_LIST on
    std::vector<C2DArray> m_summoningTables;   // by row of SUMMONING_TABLES

    std::array<uint8_t, 3> m_pickPocketOptions{};
    int32_t m_concentration = 0;
    std::array<DamageTypeInfo, DAMAGE_TYPE_COUNT> m_damageTypes;
    std::array<SoundSlots, SOUND_KIND_COUNT> m_soundSlots;
    std::array<AngleValues, DEGREES> m_angles;
    std::array<CSlotTypeData, SLOT_ALL> m_slotTypes;
    int32_t m_nTotalSlots = 0;
};
