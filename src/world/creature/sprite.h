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
#include "world/creature/markers/marker.h"
#include "world/creature/portrait/portrait_state.h"
#include "world/creature/presentation/ground_items.h"
#include "world/creature/sprite_state.h"
#include "world/creature/status/status_state.h"
#include "world/creature/voice/voice.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/objects/ai_base.h"
#include "world/rules/variable_hash.h"

struct AnimColorData;
class CSpell;
class CItem;

class CGameSprite : public CGameAIBase, public SpriteDirections, public SpriteSequences, public SpriteVoiceGroups {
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

    // ---- Effects

    // Rebuilds the statistics from the file and the effects.
    void ProcessEffectList(bool force);

    // ---- Equipment and inventory

    void EquipAll(bool noEffects);
    void UnequipAll(bool noEffects);
    // Whether the selected weapon leaves no hand for an item of that type.
    bool DisableOffhand(uint16_t itemType) const;
    bool SelectWeaponAbility(uint8_t slot, uint8_t ability, bool checkCursed, bool fallBack);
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
    void Select();
    void Unselect();

    // ---- Voice and feedback

    static constexpr uint32_t FEEDBACK_FATIGUED = 68;
    static constexpr uint32_t FEEDBACK_DISGUISEREMOVED = 84;
    void FeedBack(uint32_t id, int32_t first = 0, int32_t second = 0, int32_t third = 0, uint32_t strref = UINT32_MAX,
                  int32_t fourth = 0, const CString& text = {});

    // The sound channel of its voice.
    uint8_t GetChannel() const { return m_voice.GetChannel(); }
    bool CanSpeak(bool dyingLine, uint32_t& result) const { return m_voice.CanSpeak(dyingLine, result); }
    void PlaySound(uint8_t group, bool showText, bool setTalkTime, bool force) {
        m_voice.PlaySound(group, showText, setTalkTime, force);
    }
    void VerbalConstant(int slot, bool overhead) { m_voice.VerbalConstant(slot, overhead); }
    int GetSound(uint8_t group) { return m_voice.GetSound(group); }
    int GetLength(int slot) const { return m_voice.GetLength(slot); }
    int GetNumSounds(uint8_t group, int& firstSlot) const { return m_voice.GetNumSounds(group, firstSlot); }
    void SetFootstepChannel() { m_voice.SetFootstepChannel(m_sounds); }
    void OnFormationButton(CPoint point) override;

    // ---- Drawing

    AnimColorData ExtractColorData() const;
    // The state icons on its portrait, in their order.
    std::vector<int32_t> GetPortraitIconIds() const;
    void RenderOverheadText(const CString& text);
    void RenderDamageArrow(CGameArea* area, CVidMode* mode);
    std::optional<float> GetPickWeight() const override;

    // ---- Markers, health bar, map dot and portraits (markers/, portrait/)

    void RenderMarkers(CVidMode* mode);
    void RenderHealthBar(CVidMode* mode);
    // On the area map, and round the portrait on the map screen.
    uint32_t GetMapScreenColor() const;
    void RenderToMapScreen(const CRect& mapRect, const CPoint& worldPos);
    void RenderPortrait(const CPoint& pos, const CSize& size, bool unused, bool yellowOutline, bool markerColors,
                        const CRect& clip, bool outline);
    // Engine mode 3. True when the pose or the frame has changed.
    bool UpdatePortraitOVK();
    void RenderPortraitOVK(const CPoint& pos, const CSize& size, bool tinted, bool unused, bool markerColour,
                           const CRect& rect, bool unused2);

    // Portrait poses of engine mode 3.
    static constexpr int PSEQ_NORMAL = 0, PSEQ_POISONED = 2, PSEQ_NEAR_DEATH = 4, PSEQ_PARALYZED = 6,
                         PSEQ_PETRIFIED = 7, PSEQ_UNCONSCIOUS = 8, PSEQ_DEAD = 9, PSEQ_LASTINDEX = 10;
    static constexpr int32_t PSEQ_MIN_FIDGET_COUNTER = 300, PSEQ_MAX_FIDGET_COUNTER = 900;
    static constexpr int32_t PSEQ_MIN_BLINK_COUNTER = 0, PSEQ_MAX_BLINK_COUNTER = 60;
    static inline CSize PORTRAIT_ICON_SIZE{13, 13};

    // ---- Status services (status/)

    uint8_t GetClassClosestToLeveling() const;
    int16_t SetAtOffset(uint32_t id, uint32_t value, uint32_t mode);
    bool CanSeeInfra() const;
    bool HasItemTypeEquiped(uint16_t itemType, bool equippedOnly) const;
    int16_t SetItemFlags();
    void AddPortraitIcon(int32_t icon);
    void RemovePortraitIcon(int32_t icon);
    bool IsOnPortraitIconList(int32_t icon) const;
    void CheckFatigue();
    bool ConcentrationFailed() const;
    bool IsSpecialist() const;
    void AddAttachedObject(std::unique_ptr<CProjectileOVKSpriteAttachedObject> object);
    uint8_t RemoveAllAttachedWithId(uint8_t id);
    void SetDeathGlobals();

    // ---- Edge arrows, overhead text and visible ground items (presentation/)

    void RenderTrackingArrow(CGameArea* area, CVidMode* mode);
    void UpdateVisibleGroundItems();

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

    CGameSpriteVoice m_voice{*this};
    SpriteMovementSounds m_sounds;
    SpriteMarking m_marking;
    SpritePortrait m_portrait;
    SpriteStatus m_status;
    SpriteGroundItems m_groundItems;
};
