// A creature: a scriptable object with a file, statistics, equipment, spells, effects and a figure that walks. Each
// section below has its own source files in this folder.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "world/animation/animation.h"
#include "world/animation/sequences.h"
#include "world/creature/bounce_list.h"
#include "world/creature/creature_records.h"
#include "world/creature/derived_stats.h"
#include "world/creature/equipment.h"
#include "world/creature/sprite_state.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/objects/ai_base.h"
#include "world/rules/variable_hash.h"

struct AnimColorData;
struct SAreaFileCreatureWrapper;
class CSpell;
class CItem;
struct Item_ability_st;

class CGameSprite : public CGameAIBase, public SpriteDirections, public SpriteSequences {
public:
    static constexpr int DIALOG_WAIT = 150;
    static constexpr uint8_t DIALOG_STATE_SPEAKER = 1;
    // No class's own cap goes beyond this.
    static inline uint32_t EXPERIENCE_CAP = 161000;

    static bool IsKind(uint8_t type) { return type == TYPE_SPRITE; }

    // A creature without a file: nameless, unregistered and with empty statistics.
    CGameSprite();
    ~CGameSprite() override;

    // ---- Making, reading and writing

    // Registered, but in no area yet. Null when there is no such file, it cannot be read, or the registry is full.
    static CGameSprite* Create(const CResRef& file, const SpritePlacement& placement, int16_t facing = 0);
    // The draw list in which it enters an area: the back one if it lies dead.
    uint8_t GetStartingList() const;

    // Fills the creature from the bytes of a creature file, once, while it is being made. False, with a log line,
    // when the header or one of its arrays does not lie inside the bytes: the maker then throws the creature away.
    bool Unmarshal(ByteSpan data, uint16_t facing);
    // The creature as a creature file, and the way it faces. A full write (saves, areas, copies) keeps its local
    // variables and its created weapon; a character export leaves both out. The creature is left as it was.
    Bytes Marshal(uint16_t& facing, bool full);
    // The area's record of it, with its file.
    void Marshal(SAreaFileCreatureWrapper& actor);

    // Steps of the reading, which the maker runs as it needs them.
    void UnmarshalScripts();
    void UnmarshalStrRefs();
    void FetchCommonStrings();
    // Stronger for the hardest difficulty, and back; the header remembers which it is.
    void NightmareUpgrade();
    void NightmareDowngrade();

    // ---- Identity

    const CString& GetName() const { return m_name; }
    using CGameObject::SetAIType;
    void SetAIType(const CAIObjectType& type, bool setStart, bool setLive);
    void ResetAIType();
    void ResetAITypeLive();
    // Its kit as the bits that items and spells exclude. 0 in engine mode 3.
    uint32_t GetKitMask() const;
    // That of the selector, unless the creature's alignment follows its deeds.
    uint8_t GetAlignment(const CAIObjectType& identity) const;
    int32_t GetTargetId() const override { return m_targetId; }

    // ---- Statistics

    // The last complete statistics: while they are being rebuilt, the ones from before.
    const CDerivedStats& GetActiveStats() const { return m_bAllowEffectListCall ? m_derivedStats : m_tempStats; }
    CDerivedStats& GetActiveStats() { return m_bAllowEffectListCall ? m_derivedStats : m_tempStats; }
    bool IsDead() const { return GetActiveStats().HasState(STATE_DEAD); }
    // Appends the statistic, weighted by its worth in the rules, and adds that to the total.
    static void AddStatToRating(std::vector<StatRating>& ratings, float& total, const CString& statName, float weight);

    // ---- Effects and the rebuild of the statistics

    // Pace, in the units of the movement's fixed point.
    static constexpr int EXACT_SCALE = 10;
    // Percent of what its Strength allows, beyond which a party member stops.
    static constexpr uint32_t WEIGHT_SLOWED = 120;

    // Takes the effect in every case: files it in one of the two lists, or frees it. `noSave` files it even when it
    // fails to land; `resolveNow` applies it at once, and rebuilds at once while the clock stands.
    void AddEffect(std::unique_ptr<CGameEffect> effect, uint8_t list, bool noSave, bool resolveNow) override;
    // The statistics rebuild and all that follows from it, once a second or when forced. 0 when another machine runs
    // the creature; 1 when the call was only noted or nothing was rebuilt; else what HandleEffects answered.
    int ProcessEffectList(bool checkSpellLoss);
    // One rebuild from the file and both lists, again while an effect asks for it. False if an effect stopped a list.
    bool HandleEffects();
    // For time that is skipped.
    bool HandlePersistantEffects(int32_t ticks);
    // Whether the effect may be added now.
    bool CheckEffect(const CGameEffect* effect) const;
    // Whether an effect of either list has run out.
    bool CheckEffects();
    // Forgets memorised spells beyond what the statistics allow now.
    bool CheckSpellLoss();
    // The nine dice that every effect offered until the next roll meets.
    void RollDice();
    void TakeRebuildSnapshot();
    // Switches off each overlay whose effect has gone; the puppet type is the one from before the rebuild.
    void EndVisualsWithoutCause(int32_t puppetTypeBefore);
    // A protection of seven eyes may take the effect, or change it.
    void CheckSevenEyes(std::unique_ptr<CGameEffect>& effect);
    // What its class gives, at each rebuild.
    int16_t GetTurnUndeadLevel() const;
    int16_t GetBackstabDamageMultiplier() const;
    int16_t GetLayOnHandsAmount() const;
    // A cut-scene holds the creature in the states the scene needs.
    void CheckCutSceneStateOverride();

    // ---- What follows from new statistics

    void CheckStatsChange();
    // 0xFFFF: its own reputation.
    void CheckReputation(int32_t reputation);
    // False when its morale breaks.
    bool CheckMorale();
    void CheckVisualRange();
    void SetVisualRange(int32_t range);
    // Whether its picture lies in the view, on explored ground.
    bool OnScreen(bool precise) const;

    // ---- Equipment and inventory

    uint32_t GetCarriedWeight() const;

    void EquipAll(bool noEffects);
    void UnequipAll(bool noEffects);
    // One slot's item: worn items and the fist only; the weapon in hand goes on through SelectWeaponAbility.
    void Equip(int32_t slot);
    // With `alsoFist`, a selected fist comes off too, and nothing takes its place.
    void Unequip(int32_t slot, bool alsoFist);
    // Takes off what the item in the slot gives, before the item leaves the creature.
    void ReleaseSlotForRemoval(int32_t slot);
    // Whether the selected weapon leaves no hand for an item of that type.
    bool DisableOffhand(uint16_t itemType) const;
    // True when that weapon and ability, or ammunition found for a launcher, is now in hand.
    bool SelectWeaponAbility(uint8_t slot, uint8_t ability, bool checkCursed, bool fallBack);
    // The bow, crossbow or sling that a ranged ability needs, and its slot; null when it has none.
    CItem* GetLauncher(const Item_ability_st* ability, int16_t& launcherSlot) const;
    int16_t GetLauncherSlot(int16_t slot, int16_t ability) const;
    // Whether the item, or without one something the creature holds, can shoot the ability.
    bool CheckLauncherType(const Item_ability_st* ability, const CItem* item) const;
    // The swing of an attack, by the weapon or the launcher that shoots it.
    void DecodeSwingSound(const CItem* weapon, const CItem* launcher);
    // The buttons for one ability of the item in a slot, or with -1 for all of them.
    std::vector<CButtonData> GetItemUsages(int32_t slot, uint8_t usage, int32_t ability) const;
    struct CarriedItem {
        int16_t slot = 0;
        int slotType = 0;
        const CItem* item = nullptr;
    };
    // The slots that are not empty, in order.
    std::vector<CarriedItem> GetCarriedItems() const;
    // Each answers a slot, or -1.
    int16_t FindItemPersonal(const CResRef& item) const;
    int16_t FindItemBags(const CResRef& item) const;
    int16_t FindDialogItemPersonal(const CResRef& dialog) const;
    // The quick item's or quick weapon's button that stands for the slot, if there is one.
    void ResetQuickButton(int16_t slot);
    void UpdateToolbar(uint8_t part);

    // Unequips the selected weapon, and equips and selects the first fist slot with ability 0.
    void SelectFist();
    // Equips the item in the selected weapon slot once more.
    void ReequipSelectedWeapon();
    // Moves the first such item in a slot of type 21 to a free place in the pack, or failing that to the ground.
    enum class Stowed { NotWorn, InThePack, OnTheGround };
    Stowed StowWornItem(const CResRef& item);

    // ---- Spells and abilities

    // The casts left at a level to a creature that casts without memorising, and the spending of one.
    int SorcererSpellCount(int level, const CResRef& spell) const;
    int ShamanSpellCount(int level, const CResRef& spell) const;
    void SorcererSpellDecrement(int level, const CResRef& spell, bool all);
    void ShamanSpellDecrement(int level, const CResRef& spell, bool all);
    // A wild mage's level wavers, with `withKitBonus`.
    int16_t GetCasterLevel(const CSpell* spell, bool withKitBonus) const;

    // ---- Area and update

    void MoveOntoArea(CGameArea* area, CPoint point, uint8_t facing);
    int16_t JumpToArea(const CResRef& area, CPoint point, int16_t facing, int16_t delay, bool force, CPoint source);
    int16_t LeaveAreaLUA(const CResRef& area, CPoint point, int16_t facing, const CResRef& parchment, bool local);
    // Arrives at once, where walking there would have brought it.
    int16_t FakeWalkToArea(const CResRef& area);
    bool IsFullyActive() const {
        return m_presence.m_bScheduled && m_presence.m_bActiveAI && m_presence.m_bActiveImprisonment &&
               m_presence.m_bActive;
    }
    // Not while it burrows.
    bool IsAboveGround() const;
    void OnLightningStrike();

    // ---- Senses

    int32_t GetVisualRange() const override;
    int32_t GetAttackRange() const override;
    const TerrainTable& GetTerrainTable() const override { return m_terrainTable; }
    const TerrainTable& GetVisibleTerrainTable() const override { return m_visibleTerrainTable; }

    // ---- Facing and movement

    static int16_t GetDirection(CPoint from, CPoint to);
    void SetDirection(int16_t direction);
    void SetSequence(int16_t sequence);
    void SetFacing(int16_t direction);
    void DropPath();
    void DropSearchRequest();
    int16_t JumpToPoint(CPoint point, bool sendUpdate = true, bool keepPath = false, bool clearBump = false);
    void RemoveObjectSearch(CPoint cell);
    // With `restoreOnly`, only if RemoveObjectSearch was the last to lift the footprint.
    void AddObjectSearch(CPoint cell, bool restoreOnly);

    // The width of its footprint, in search cells.
    uint8_t GetPersonalSpace() const { return m_animation.GetPersonalSpace(); }

    // ---- Scripts and actions

    bool Orderable(bool ignoreControl) const;
    // Script actions on the equipment.
    int16_t EquipItem();
    int16_t SelectWeaponAbility();
    void Select();

    // ---- Voice and feedback

    static constexpr uint32_t FEEDBACK_FATIGUED = 68;
    static constexpr uint32_t FEEDBACK_DISGUISEREMOVED = 84;
    void FeedBack(uint32_t id, int32_t first = 0, int32_t second = 0, int32_t third = 0, uint32_t strref = UINT32_MAX,
                  int32_t fourth = 0, const CString& text = {});

    // The sound channel of its voice.
    uint8_t GetChannel() const;

    // ---- Drawing

    AnimColorData ExtractColorData() const;
    // The state icons on its portrait, in their order.
    std::vector<int32_t> GetPortraitIconIds() const;
    void AddPortraitIcon(int32_t icon);
    bool IsOnPortraitIconList(int32_t icon) const;
    void RemoveAllPortraitIcons();
    // An overlay that its sprite-effect object draws with it.
    void AddVVC(const CResRef& name);
    void RenderOverheadText(const CString& text);
    void RenderDamageArrow(CGameArea* area, CVidMode* mode);
    std::optional<float> GetPickWeight() const override;

    // ---- What the menus know of it

    // Rebuilds its record in the Lua table "characters".
    void UpdateLuaStats();

    // ---- The colours a player may choose. The menus speak of positions in these tables, which are sorted by hue when
    // the game is set up.

    enum ColorRange { COLOR_MINOR = 1, COLOR_MAJOR = 2, COLOR_SKIN = 3, COLOR_HAIR = 6 };

    static int32_t CLOTH_COLORS[126];
    static int32_t SKIN_COLORS[52];
    static int32_t HAIR_COLORS[32];

    // Empty, and a count of -1, for a range without a choice.
    static std::span<const int32_t> GetColorArray(int range);
    static int GetColorCount(int range);
    // The first position of the creature's stored colour, or -1.
    int GetColorArrayIndex(int range) const;
    // Stores the colour at that position (clamped to the table) and tells the other players and the menus. The figure
    // takes it unless an effect holds the range. Does nothing for a range without a choice.
    void SetColor(int range, int choice);

    CResRef m_resRef;
    char m_resRefInitial = '*';  // saved names begin with '*', and this is the letter it stands for
    CString m_name;
    CAIObjectType m_startTypeAI = CAIObjectType::ANYONE;  // as it was made, with the general it had before dying
    CAIObjectType m_liveTypeAI = CAIObjectType::ANYONE;
    CAIObjectType m_interactTypeAI = CAIObjectType::NOONE;
    CVariableHash m_localVariables{16};
    int32_t m_targetId = NO_OBJECT;

    CCreatureFileHeader m_baseStats;
    CGameSpriteEquipment m_equipment;
    SpellBook m_spellBook;
    std::unique_ptr<CAIScript> m_dreamScript;

    CGameEffectList m_equipedEffectList;
    CGameEffectList m_timedEffectList;
    CPersistantEffectList m_persistantEffects;
    CBounceList m_bounceList;
    CDerivedStats m_derivedStats;
    CDerivedStats m_tempStats;
    CDerivedStats m_bonusStats;
    bool m_bAllowEffectListCall = true;  // clear while a rebuild runs
    int32_t m_hpBonus = 0;               // the part of the hit points that comes from Constitution

    uint8_t m_visualRange = 14;  // in cells of the fog of war
    TerrainTable m_terrainTable = DEFAULT_TERRAIN_TABLE;
    TerrainTable m_visibleTerrainTable = DEFAULT_VISIBLE_TERRAIN_TABLE;
    TerrainTable m_flightTerrainTable = DEFAULT_VISIBLE_TERRAIN_TABLE;

    SpritePlacement m_placement;
    SpritePresence m_presence;
    SpriteUpdate m_update;
    SpriteRebuild m_rebuild;
    // Rolled ahead in every update, so that all the effects of one attack meet the same luck.
    CSaveRolls m_saveRolls;
    std::array<uint8_t, 2> m_spareRolls = {};  // 0 to 19
    SpriteMovement m_movement;
    SpriteRegions m_regions;
    CGameAnimation m_animation;
    SpritePose m_pose;
    SpriteHighlight m_highlight;
    SpriteTalk m_talk;
    std::vector<CFeedbackEntry> m_feedbackEntries;
    CGameSaveCharacter m_quickButtons;
    SpriteNetwork m_network;
    CGameSpriteLastUpdate m_lastUpdate;
};
