// A creature: a scriptable object with a file, statistics, equipment, spells, effects and a figure that walks. Each
// section below has its own source files in this folder.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "world/animation/animation.h"
#include "world/animation/sequences.h"
#include "world/creature/bounce_list.h"
#include "world/creature/creature_records.h"
#include "world/creature/derived_stats.h"
#include "world/creature/equipment.h"
#include "world/creature/feedback/feedback_ids.h"
#include "world/creature/markers/marker.h"
#include "world/creature/portrait/portrait_state.h"
#include "world/creature/presentation/ground_items.h"
#include "world/creature/records/stats_record.h"
#include "world/creature/spells/spell_book.h"
#include "world/creature/sprite_state.h"
#include "world/creature/status/status_state.h"
#include "world/creature/voice/voice.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/objects/ai_base.h"
#include "world/rules/ability_data.h"
#include "world/rules/variable_hash.h"

struct AnimColorData;
struct CAreaFileCreature;
struct CSavedGamePartyCreature;
struct SAreaFileCreatureWrapper;
struct CSavedGamePartyCreature;
class CBlood;
class CSpell;
class CItem;
class CSearchBitmap;
class CVisibilityMap;
class CGameTrigger;
struct Item_ability_st;
struct Spell_ability_st;

class CGameSprite : public CGameAIBase,
                    public SpriteDirections,
                    public SpriteSequences,
                    public SpriteVoiceGroups,
                    public SpriteFeedbackIds {
public:
    static constexpr int DIALOG_WAIT = 150;
    // How long a player's order holds the creature's own scripts off, in updates.
    static constexpr int16_t USER_OVERRIDE_COUNT = SpriteQuickUse::ORDER_COUNTDOWN;
    static constexpr uint8_t DIALOG_STATE_SPEAKER = 1;
    static constexpr uint8_t DIALOG_STATE_ANSWERER = 2;
    // How far another player's machine has got in starting a conversation for the creature.
    static constexpr uint8_t DIALOG_WAITING_NONE = 0;
    static constexpr uint8_t DIALOG_WAITING_WAIT = 1;
    static constexpr uint8_t DIALOG_WAITING_SUCEEDED = 2;
    static constexpr uint8_t DIALOG_WAITING_FAILED = 3;
    // No class's own cap goes beyond this.
    static inline uint32_t EXPERIENCE_CAP = 161000;
    // What a new character of the expansion starts with, and where the second game stops. The game's start-area
    // table may set both; these are the values without one.
    static constexpr uint32_t EXPERIENCE_STARTING = 89000;
    static constexpr uint32_t DEFAULT_EXPERIENCE_STARTING25 = 2500000;
    static constexpr uint32_t DEFAULT_EXPERIENCE_CAP_TQ2 = 2950000;
    static inline uint32_t EXPERIENCE_STARTING25 = DEFAULT_EXPERIENCE_STARTING25;
    static inline uint32_t EXPERIENCE_CAP_TQ2 = DEFAULT_EXPERIENCE_CAP_TQ2;

    static bool IsKind(uint8_t type) { return type == TYPE_SPRITE; }

    // An action with no selectors and no values, for the actions that a creature does of itself.
    static inline const CAIAction m_aiDoAction = [] {
        CAIAction action;
        for (CAIObjectType* selector : {&action.m_actor, &action.m_target, &action.m_target2}) {
            *selector = CAIObjectType::WithInstance(CAIObjectType::INSTANCE_NONE);
        }
        return action;
    }();
    // The tokens that feedback texts fill with an ability's name and an amount of experience.
    static constexpr const char* TOKEN_SPECIALABILITYNAME = "SPECIALABILITYNAME";
    static constexpr const char* TOKEN_EXPERIENCEAMOUNT = "EXPERIENCEAMOUNT";
    static constexpr CSize PORTRAIT_ICON_SIZE{13, 13};
    static constexpr uint32_t EXPIRY_TIME = 4500;  // ticks: a game hour
    // Prefixes of the class-ability table's entries.
    static constexpr const char* ABILITY_TYPE_APPLY = "AP_";
    static constexpr const char* ABILITY_TYPE_GAIN = "GA_";
    // The innate spells that class abilities grant; the last seven are the campaign's.
    static constexpr const char* RESSPELL_SHAPECHANGE1 = "SPIN107";
    static constexpr const char* RESSPELL_SHAPECHANGE2 = "SPIN110";
    static constexpr const char* RESSPELL_SHAPECHANGE3 = "SPIN111";
    static constexpr const char* RESSPELL_CHARMANIMAL = "SPIN108";
    static constexpr const char* RESSPELL_LAYONHANDS = "SPIN109";
    static constexpr const char* RESSPELL_DETECTEVIL = "SPIN120";
    static constexpr const char* RESSPELL_PROTECTIONFROMEVIL = "SPIN121";
    static constexpr const char* RESSPELL_LITANYOFCURSES = "SPIN101";
    static constexpr const char* RESSPELL_SKULLMOB = "SPIN102";
    static constexpr const char* RESSPELL_STORIESBONESTELL = "SPIN103";
    static constexpr const char* RESSPELL_SENSORYTOUCH = "SPIN104";
    static constexpr const char* RESSPELL_WARPSENSE = "SPIN105";
    static constexpr const char* RESSPELL_KISS = "SPIN107";
    static constexpr const char* RESSPELL_RAISEDEAD = "SPIN108";

    // A creature without a file: nameless, unregistered and with empty statistics.
    CGameSprite();
    ~CGameSprite() override;

    // ---- Making, reading and writing

    // Records are cut from blocks of huge pages, so that the update of a crowd needs few address translations.
    static void* operator new(size_t size);
    static void operator delete(void* record, size_t size);

    // Registered, but in no area yet. Null when there is no such file, it cannot be read, or the registry is full.
    static CGameSprite* Create(const CResRef& file, const SpritePlacement& placement, int16_t facing = 0);
    // The same from the bytes of a file, which are read and not kept. A character of a saved game, whose file refers to
    // no name, brings its own, which it has before its items are put on and tell the player whose they are.
    static CGameSprite* Create(ByteSpan file, const SpritePlacement& placement, int16_t facing, bool loadScripts,
                               const CString& unreferencedName = {});
    // Its file's name; saved names begin with '*', and keep the letter that it stood for.
    void SetResRef(const CResRef& name);
    // The draw list in which it enters an area: the back one if it lies dead.
    uint8_t GetStartingList() const;

    // Fills the creature from the bytes of a creature file, once, while it is being made. False, with a log line,
    // when the header or one of its arrays does not lie inside the bytes: the maker then throws the creature away.
    bool Unmarshal(ByteSpan data, uint16_t facing);
    // The creature as a creature file, and the way it faces. A full write (saves, areas, copies) keeps its local
    // variables and its created weapon; a character export leaves both out. The creature is left as it was, but that
    // a party member loses its "FIREELEM" items, unless the file is for a copy of it.
    Bytes Marshal(uint16_t& facing, bool full, bool forCopy = false);
    // The area's record of it, with its file.
    void Marshal(SAreaFileCreatureWrapper& actor);
    // The game file's record of it, and its file. `partyFlag` marks the record as not placed, for the messages that
    // carry a character to another player.
    void Marshal(CSavedGamePartyCreature& record, Bytes& file, bool partyFlag, bool forCopy = false);

    // The visual objects attached to it, as the effects that attach them again when the file is read.
    std::vector<CGameEffectBase> MarshalAttachedObjects() const;
    // Steps of the reading, which the maker runs as it needs them.
    void UnmarshalScripts();
    void UnmarshalStrRefs();
    void FetchCommonStrings();
    // The header's colours: one of none becomes 0 and one of chance is drawn from the random colours, but in the
    // campaign, which keeps them as stored.
    void SettleStoredColors();
    // Stronger for the hardest difficulty, and back; the header remembers which it is.
    void NightmareUpgrade();
    void NightmareDowngrade();

    // Empties what a file gave it: spells, equipment, header and effects.
    void ClearMarshal(bool unequip);
    // Only the header of a file: identity, statistics, scripts, name and hit points, but no items, spells or effects.
    // For a creature that is looked at and thrown away, such as the shape a polymorph takes.
    void QuickLoad(ByteSpan image);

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
    // The per-tick effects, run for that many ticks at once, for time that is skipped.
    bool HandlePersistantEffects(int32_t ticks);
    // Whether the effect may be added now.
    bool CheckEffect(const CGameEffect* effect) const;
    // Whether an effect of either list has run out.
    bool CheckEffects();
    // Forgets memorised spells beyond what the statistics allow now.
    bool CheckSpellLoss();
    // The nine dice that every effect offered until the next roll meets: rolled as the creature is made, at each
    // update while the clock runs, and in the rebuild's periodic pass.
    void RollSaves();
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

    // ---- Morale

    static constexpr uint8_t MORALE_BASE = 10;  // calm
    // What events add to morale, which stays within 0 to 20.
    static constexpr int32_t MORALE_ENEMY_KILLED_BY_ME = 3;
    static constexpr int32_t MORALE_ENEMY_KILLED = 2;
    static constexpr int32_t MORALE_COMRADE_KILLED = -1;
    static constexpr int32_t MORALE_HITPOINT_THRESHOLD = -2;
    static constexpr int32_t MORALEAI_PANIC = 1;
    static constexpr int32_t MORALEAI_COCKY = 5;

    // ---- What follows from new statistics

    static constexpr int32_t REPUTATION_CUTOFF_PALADIN = 70;
    static constexpr int32_t REPUTATION_CUTOFF_RANGER = 70;

    void CheckStatsChange();
    // 0xFFFF: its own reputation.
    void CheckReputation(int32_t reputation);
    // False when its morale breaks.
    bool CheckMorale();
    void CheckVisualRange();
    // Answers the range it had.
    int32_t SetVisualRange(int32_t range);
    // Whether its picture lies in the view, on explored ground.
    bool OnScreen(bool precise) const;

    // ---- Combat statistics: the bonuses of each hand, the attacks in a round, and their breakdown texts

    void CheckCombatStats();
    // A null weapon only empties that hand's texts.
    void CheckCombatStatsWeapon(CItem* weapon, bool offHand);
    void CheckCombatStatsHaste();
    int GetNumQuickWeaponSlots() const;
    // False for a weapon that may not be put away, which is then known for what it is.
    bool CanChangeWeapon();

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
    void UpdateToolbar(uint8_t part);

    // ---- Quick items and item usages. Quick weapon i stands for Weapon slot i, quick item i for QuickSlot slot i.

    // The buttons for one ability of the item in a slot, or with -1 for all of them. `usage` is an ability's location.
    std::vector<CButtonData> GetItemUsages(int32_t slot, uint8_t usage, int32_t ability) const;
    // Fills the button from one ability of the slot's item; leaves it alone if that cannot be used from a button.
    void InitQuickItemData(int16_t slot, int16_t ability, CButtonData& button) const;
    // The quick weapon or quick item that an action-bar button stands for, from its slot anew.
    void UpdateQuickItemData(int32_t buttonId);
    // Fills a quick weapon that is still empty from its slot, or from the fist.
    CButtonData GetQuickWeapon(uint8_t index);
    CButtonData GetSelectedWeaponButton() const;
    // The player's click on a quick weapon.
    void SetSelectedWeaponButton(uint8_t index);
    std::vector<CButtonData> GetInternalButtonList() const { return m_quickUse.m_internalList; }
    // Each is false where the use needs no target.
    bool ReadyItem(uint8_t index, bool noAction);
    bool ReadyItem(const CButtonData& button, bool noAction);
    // The buttons of the action bar's choosers: kind 2 memorised spells, 3 usable item abilities, 4 innate abilities;
    // with `firstOnly` at most the first.
    CGameButtonList GetQuickButtons(uint16_t kind, bool firstOnly);
    // Readying a spell or an ability for the pointer to aim, or at once when it needs no target: each answers whether
    // a target must still be picked. `readyOnly` holds back what would be cast or ordered at once.
    bool ReadySpell(const CButtonData& button, bool readyOnly);
    bool ReadySpell(int16_t slot, bool readyOnly);
    bool ReadySpell(const CString& name);
    bool ReadyOffInternalList(const CButtonData& button, bool readyOnly);
    bool ReadyCursor();
    void CheckToolTipItem(uint8_t index);
    void CheckToolTipWeapon(uint8_t index);
    // Empties the quick spells of the spell; with `partial`, of every spell whose name holds it.
    void RemoveSpellFromQuickList(const CResRef& spell, bool partial);
    // The quick item's or quick weapon's button that stands for the slot, if there is one.
    void ResetQuickButton(int16_t slot);

    // ---- Inventory and bags. Names are compared without regard to case; a slot that is not found is -1.

    struct CarriedItem {
        int16_t slot = 0;
        int slotType = 0;
        const CItem* item = nullptr;
    };
    // The slots that are not empty, in order.
    std::vector<CarriedItem> GetCarriedItems() const;
    // The slot of the (n+1)-th item of that name.
    int16_t FindItemPersonal(const CResRef& item, int n = 0, bool equippedOnly = false,
                             bool selectedWeaponOnly = false) const;
    int32_t CountItemPersonal(const CResRef& item) const;
    // Whether some item has all of the file's flags.
    bool HasItemWithFlag(uint32_t flags, bool skipCritical) const;
    int16_t FindIdentifyItem() const;
    int16_t FindDialogItemPersonal(const CResRef& dialog) const;
    bool IsInvulnerable() const;

    // A bag is an item of type ITEM_BAG, whose contents are the store of its name. `mode` is the store's.
    int16_t FindItemBags(const CResRef& item, int32_t count = 1, int32_t mode = 0) const;
    int32_t CountItemBags(const CResRef& item) const;
    // Takes one out of the first bag that has it.
    std::unique_ptr<CItem> GetItemBags(const CResRef& item);
    // With a slot of -1, into the first bag that takes it.
    int32_t AddItemBags(const CItem& item, int16_t slot);
    uint16_t TakeItemBags(const CResRef& item, int32_t count, int16_t slot);
    bool DrainChargesFromBags(const CResRef& item, int32_t charges, int32_t mode);
    int32_t ReplaceItemBags(const CResRef& oldItem, const CResRef& newItem, int16_t slot);

    // Each answers ACTION_DONE, or ACTION_ERROR. A point of (-1, -1) is the creature's own spot.
    int16_t DropItem(int16_t slot, CPoint point);
    // For an item that has been taken out of the creature already. What may not be dropped stays with the caller.
    int16_t DropItem(std::unique_ptr<CItem>& item, CPoint point);
    int16_t DropItem();
    int16_t DropInventory(bool criticalOnly, bool packOnly);
    int16_t GiveItem();
    int16_t GivePartyAllEquipment();
    int16_t GetItem() { return ACTION_DONE; }
    void DestroyItemInSlot(int16_t slot, bool spareProtected);
    // Takes from the other creature the items of that kind, as a container's TakeCreatureItems does.
    void TakeCreatureItems(CGameSprite& creature, int32_t kind);
    // Marks the creature as shopping, or no longer.
    void SetStoreState(bool inStore);

    // Unequips the selected weapon, and equips and selects the first fist slot with ability 0.
    void SelectFist();
    // Equips the item in the selected weapon slot once more.
    void ReequipSelectedWeapon();
    // Moves the first such item in a slot of type 21 to a free place in the pack, or failing that to the ground.
    enum class Stowed { NotWorn, InThePack, OnTheGround };
    Stowed StowWornItem(const CResRef& item);

    // ---- Weapon proficiencies. A proficiency holds active points in bits 0 to 2 and, for the class that a dual class
    // left, inactive points in bits 3 to 5. The legacy groups 0 to 7 of the file are read only.

    static constexpr int16_t PROFICIENCIES_LARGE_SWORD = 0;
    static constexpr int16_t PROFICIENCIES_SMALL_SWORD = 1;
    static constexpr int16_t PROFICIENCIES_BOW = 2;
    static constexpr int16_t PROFICIENCIES_SPEAR = 3;
    static constexpr int16_t PROFICIENCIES_BLUNT = 4;
    static constexpr int16_t PROFICIENCIES_SPIKED = 5;
    static constexpr int16_t PROFICIENCIES_AXE = 6;
    static constexpr int16_t PROFICIENCIES_MISSILE = 7;
    static constexpr int16_t OVK_PROFICIENCIES_FIST = 89;
    static constexpr int16_t OVK_PROFICIENCIES_AXE = 92;
    static constexpr int16_t OVK_PROFICIENCIES_EDGED = 96;
    static constexpr int16_t OVK_PROFICIENCIES_HAMMER = 97;
    static constexpr int16_t OVK_PROFICIENCIES_BOW = 103;
    static constexpr int16_t OVK_PROFICIENCIES_CLUB = 115;

    // -1 for an id that names no proficiency.
    int32_t GetActiveProficiency(int32_t statId) const;
    int32_t GetInactiveProficiency(int32_t statId) const;
    // Only the low three bits of the points count. Without `applyNow`, from the next rebuild.
    void SetActiveProficiency(int32_t statId, int32_t points, bool applyNow);
    void SetInactiveProficiency(int32_t statId, int32_t points, bool applyNow);
    void SwapActiveInactiveProficiency(int32_t statId);
    void SwapAllActiveInactiveProficiencies();
    void CombineActiveInactiveProficiency(int32_t statId);
    void CombineAllActiveInactiveProficiencies();
    // What counts for the item. Only a party member's can be below 0.
    int16_t Proficiencies(const CItem* item) const;
    // The fighting style in use and its points, or -1 (and `level` untouched).
    int32_t GetActiveWeaponStyleAndLevel(int32_t& level);

    // ---- Weapon and ammunition choice. Each answers ACTION_DONE, or ACTION_ERROR while a created weapon is held.

    int16_t EquipMostDamagingMelee();
    int16_t EquipRanged();
    // Refills the launcher from the quiver, with ammunition of that name if the creature is the player's.
    int16_t EquipNextAmmo(const CItem* launcher, const CResRef& ammunition);
    // Once every EXPIRY_TIME calls.
    void CheckExpiredWeapons();
    // 1 when the slot held nothing or its item was spent, and has been dealt with.
    int CheckIfUsedUp(int16_t slot, int16_t ability);

    // ---- Spells and abilities

    // The casts left at a level (1 to 9, or 1 to 7) to a creature that casts without memorising: the ready copies of
    // the spell, or with an empty name of the first spell of the level that has one. Counted in 8 bits.
    int SorcererSpellCount(int level, const CResRef& spell) const;
    int ShamanSpellCount(int level, const CResRef& spell) const;
    // A wild mage's level wavers, with `withKitBonus`.
    int16_t GetCasterLevel(const CSpell* spell, bool withKitBonus) const;

    // The chant, the glow and the spell's casting effects as a cast begins, at the point or the creature cast at;
    // nothing without a spell or an ability.
    void ApplyCastingEffect(CSpell* spell, const Spell_ability_st* ability, const CPoint& target,
                            CGameSprite* targetCreature);
    // The spell's own sound as the cast is released; outside engine mode 3 it cuts the chant.
    void ApplyCastingEffectPost(CSpell* spell, const Spell_ability_st* ability);
    // About 15 pixels from the creature towards the point: where a hand holds what it casts.
    void ApproximateHandOffset(CPoint& offset, const CPoint& target);
    // Whether the cast about to be released surges, for a wild mage, a forced surge or the surge selector.
    bool WildSurgeDue() const;
    // Resolves one surge in place of the release; ACTION_DONE.
    int16_t WildSpell(CSpell* spell, CGameAIBase* target, const CPoint& point, int forceSurge);

    // Every priest spell of the levels it can cast that its class, kit and alignment allow joins the known lists;
    // none leaves them.
    void AddNewSpellsPriest();
    // Two innate powers of each of the three groups, the missing ones chosen by alignment; of the other innate
    // abilities only the class abilities and two named spells stay.
    void SetUpXothAbilities(int alternativeSet);
    // Whether a scroll's learn-spell effect carries a spell that this mage or bard could still write into its book.
    int CanWriteSpellScroll(const CGameEffect* effect);

    // A class ability is "AP_" and a spell to cast at the creature, or "GA_" and a spell to learn.
    static constexpr int ABILITY_TYPE_WIDTH = 3;

    // 0 when there is no such spell.
    int AddSpecialAbility(const CResRef& spell, bool feedback);
    void RemoveSpecialAbility(const CResRef& spell);
    // Those of the last `levels` levels of the class, or with -1 of all of them.
    void AddClassAbilities(uint8_t tableClass, int16_t levels, bool feedback);
    void RemoveClassAbilities(uint8_t tableClass, int16_t levels);
    // Those of the levels that the creature has beyond `before`.
    void AddNewSpecialAbilities(const CDerivedStats& before, bool feedback);
    void RemoveNewSpecialAbilities(const CDerivedStats& before);
    void SetMonkAbilities();

    // ---- A night's rest

    // Fatigue, spells with `restoreSpells`, innate abilities and recharging items come back; hit points do not.
    // ACTION_DONE.
    int16_t Rest(bool restoreSpells, bool autosave);
    // Called on the wounded: the caster's ready healing spells, or with `castMemorized` clear any ready copies spent
    // as its healing spells, until no more than `threshold` hit points are missing. 1 when it healed.
    bool PartyHeal(int32_t casterId, int32_t threshold, bool castMemorized);
    // What all its memorized copies would heal as healing spells, with percentages of `hitPointBase`.
    int32_t CalculateHealingPotential(int32_t hitPointBase);

    // ---- Values for the record: worked out for the screens, and changing nothing

    // What a weapon without an ability at the selected index fights with: a melee blow of 1d2, with no swings of its
    // own, so that an unarmed attack only stands ready.
    static const Item_ability_st DEFAULT_ATTACK;

    int32_t GetMinDamage(bool offHand);
    int32_t GetMaxDamage(bool offHand);
    // Equips the fist first if nothing is selected.
    int32_t GetTHAC0();
    int32_t GetOffhandTHAC0() const;
    CString GetStyleBonus(int32_t style, int32_t rank) const;
    CString GetExperienceEntry(uint8_t classId) const;
    // Also writes "classlevel" and "level" into the table on top of the Lua stack.
    CString GetExperience() const;
    static CString GetSavingThrow(uint32_t text, int32_t base, int32_t current);
    static CString GetAbilityBonus(int32_t bonus, uint32_t text);
    CString GetWeaponProficiency(int32_t points, uint32_t text, uint32_t unused, bool writeLua) const;
    static int32_t GetResistanceString(int16_t statId);
    int32_t GetMaxEncumbrance() const;
    CString GetKitDescription() const;
    static int32_t GetMinCasterLevel(int32_t spellLevel, int32_t kind);
    // The last damage effect of the ability: adds its amount and gives its dice. False when it has none.
    static bool FindDamageEffect(const CItem* item, uint32_t ability, uint32_t effectCount, uint32_t& amount,
                                 uint32_t& diceCount, uint32_t& diceSides);
    static bool ParseAbilityHeader(const char* label, const char* separator, const CItem* item, uint32_t abilityIndex,
                                   const Item_ability_st* ability, CString& text);
    // Each adds a row to the table on top of the Lua stack.
    static void SetLuaAttr(const CString& key, uint32_t text, int32_t current, int32_t base, int32_t extra,
                           int32_t extraBase);
    static void SetLuaPro(const CString& key, uint32_t text, const CString& value, uint32_t help);
    static void SetLuaOrderedPro(int32_t index, uint32_t text, const CString& value, uint32_t help);

    // ---- The update (update/)

    // The odds, one in so many updates, that a creature that is seen says something of itself.
    static constexpr int32_t EXISTANCE_SOUND_PROBABILITY = 495;
    static constexpr int32_t EXISTANCE_SOUND_PROBABILITY_TQ2 = 1485;
    // Engine mode 3: what a long conjuring shows.
    static constexpr const char* CONJURE_PAUSE_ANIMATION = "E001PAUS";
    static constexpr const char* CONJURE_SPIN_ANIMATION = "A010SPIN";
    static constexpr const char* CONJURE_SPIN_AURA = "AURA_11A";

    // Creatures update while the game is paused too, and those that nobody sees only every third turn.
    bool DoAIUpdate(bool active, uint32_t counter) override;
    // May take the creature out of its area, after which it must be looked up again.
    void AIUpdate() override;
    // Settles at once what the skipped time would have done. False when it left its area meanwhile.
    bool CompressTime(uint32_t ticks) override;
    bool OnSearchMap() const override;
    bool DoesIntersect(CRect rect) override;

    // Puts back the looks that the stored state flags imply, after the creature was read.
    void restoreStateVisuals();
    // Engine mode 3: the portrait's next pose. True when the picture changed.
    bool UpdatePortraitOVK();

    // ---- Small queries (queries/)

    // The experience that changes apply to: a creature that counts it by class keeps a field for each.
    uint32_t* GetBaseStatsXPField();
    // The points that can still go into thief skills before each reaches its cap.
    int32_t GetThiefSkillRoom() const;
    // Thief skills by the number that the character screens give them, which engine mode 3 orders otherwise
    // (abilities/thief_skills.cpp). A number without a skill reads 0 and stores nothing; the second argument is not
    // used. `baseOnly` leaves out what race, dexterity and kit add.
    int GetSkillValue(uint8_t skill, uint8_t unused, int baseOnly) const;
    void SetSkillValue(uint8_t skill, uint8_t value);
    // The string numbers of a skill's label and help, by the skill table's row name; -1 for another name.
    static int GetSkillName(const CString& name);
    static int GetSkillHelp(const CString& name);
    static int32_t GetCharacterPoints();
    // Moves the pool towards `points`, as far as the ability scores leave room.
    void SetCharacterPoints(int32_t points);
    uint8_t GetExtraProficiencyPoints() const { return m_baseStats.m_unspentProficiencies; }
    void SetExtraProficiencyPoints(uint8_t points) { m_baseStats.m_unspentProficiencies = points; }
    bool HasIronFist() const;
    // Line by line into the world screen's text; without `full`, only the colours.
    void DebugDump(const CString& text, bool full) override;
    // ---- The spell book. Levels count from 0; a level that the book lacks gives null, -1 or false. None of these
    // tells the quick buttons of a change, but RemoveSpell.

    CCreatureFileKnownSpell* GetKnownSpell(SpellBook::Kind book, int level, int index);
    CCreatureFileMemorizedSpell* GetMemorizedSpell(SpellBook::Kind book, int level, int index);
    int GetKnownSpellIndex(SpellBook::Kind book, const CResRef& spell, int level);
    bool AddKnownSpell(SpellBook::Kind book, const CResRef& spell, int level);
    bool RemoveKnownSpell(SpellBook::Kind book, const CResRef& spell, int level);
    // Up to the level's maximum in the current statistics; the innate book has none.
    bool MemorizeSpell(SpellBook::Kind book, int level, int knownIndex, int& newIndex);
    bool UnmemorizeSpell(SpellBook::Kind book, int level, int index);
    void UnmemorizeAllOfResSpell(SpellBook::Kind book, int level, const CResRef& spell);
    // Null for a level that the book lacks.
    CCreatureFileMemorizedSpellLevel* SetMaxMemorizedSpells(SpellBook::Kind book, int level, int maximum);
    // Every copy, then every known spell.
    void RemoveAllSpells(SpellBook::Kind book);
    // Every copy; the known spells stay.
    void UnmemorizeAllSpells(SpellBook::Kind book);
    // Makes the copies ready up to the levels' maxima: all of them for a sorcerer's or shaman's own book.
    void MemorizeAllSpells(SpellBook::Kind book);

    // The forms that the screens and scripts name, one for each book.
    int MemorizeSpellMage(int level, int known, int& index) {
        return MemorizeSpell(SpellBook::MAGE, level, known, index);
    }
    int MemorizeSpellPriest(int level, int known, int& index) {
        return MemorizeSpell(SpellBook::PRIEST, level, known, index);
    }
    int MemorizeSpellInnate(int level, int known, int& index) {
        return MemorizeSpell(SpellBook::INNATE, level, known, index);
    }
    int UnmemorizeSpellMage(int level, int index) { return UnmemorizeSpell(SpellBook::MAGE, level, index); }
    int UnmemorizeSpellPriest(int level, int index) { return UnmemorizeSpell(SpellBook::PRIEST, level, index); }
    int UnmemorizeSpellInnate(int level, int index) { return UnmemorizeSpell(SpellBook::INNATE, level, index); }
    int AddKnownSpellMage(const CResRef& spell, int level) { return AddKnownSpell(SpellBook::MAGE, spell, level); }
    int AddKnownSpellPriest(const CResRef& spell, int level) { return AddKnownSpell(SpellBook::PRIEST, spell, level); }
    int AddKnownSpellInnate(const CResRef& spell, int level) { return AddKnownSpell(SpellBook::INNATE, spell, level); }
    int RemoveKnownSpellMage(const CResRef& spell, int level) {
        return RemoveKnownSpell(SpellBook::MAGE, spell, level);
    }
    int RemoveKnownSpellPriest(const CResRef& spell, int level) {
        return RemoveKnownSpell(SpellBook::PRIEST, spell, level);
    }
    int RemoveKnownSpellInnate(const CResRef& spell, int level) {
        return RemoveKnownSpell(SpellBook::INNATE, spell, level);
    }
    int GetKnownSpellIndexMage(const CResRef& spell, int level) {
        return GetKnownSpellIndex(SpellBook::MAGE, spell, level);
    }
    int GetKnownSpellIndexPriest(const CResRef& spell, int level) {
        return GetKnownSpellIndex(SpellBook::PRIEST, spell, level);
    }
    int GetKnownSpellIndexInnate(const CResRef& spell, int level) {
        return GetKnownSpellIndex(SpellBook::INNATE, spell, level);
    }
    CCreatureFileKnownSpell* GetKnownSpellMage(int level, int index) {
        return GetKnownSpell(SpellBook::MAGE, level, index);
    }
    CCreatureFileKnownSpell* GetKnownSpellPriest(int level, int index) {
        return GetKnownSpell(SpellBook::PRIEST, level, index);
    }
    CCreatureFileKnownSpell* GetKnownSpellInnate(int level, int index) {
        return GetKnownSpell(SpellBook::INNATE, level, index);
    }
    CCreatureFileMemorizedSpell* GetMemorizedSpellMage(int level, int index) {
        return GetMemorizedSpell(SpellBook::MAGE, level, index);
    }
    CCreatureFileMemorizedSpell* GetMemorizedSpellPriest(int level, int index) {
        return GetMemorizedSpell(SpellBook::PRIEST, level, index);
    }
    CCreatureFileMemorizedSpell* GetMemorizedSpellInnate(int level, int index) {
        return GetMemorizedSpell(SpellBook::INNATE, level, index);
    }
    void UnmemorizeAllOfResSpellMage(int level, CResRef spell) {
        UnmemorizeAllOfResSpell(SpellBook::MAGE, level, spell);
    }
    void UnmemorizeAllOfResSpellPriest(int level, CResRef spell) {
        UnmemorizeAllOfResSpell(SpellBook::PRIEST, level, spell);
    }
    void UnmemorizeAllOfResSpellInnate(int level, CResRef spell) {
        UnmemorizeAllOfResSpell(SpellBook::INNATE, level, spell);
    }
    auto* SetMaxMemorizedSpellsMage(int level, int maximum) {
        return SetMaxMemorizedSpells(SpellBook::MAGE, level, maximum);
    }
    auto* SetMaxMemorizedSpellsPriest(int level, int maximum) {
        return SetMaxMemorizedSpells(SpellBook::PRIEST, level, maximum);
    }
    auto* SetMaxMemorizedSpellsInnate(int level, int maximum) {
        return SetMaxMemorizedSpells(SpellBook::INNATE, level, maximum);
    }
    void RemoveAllSpellsMage() { RemoveAllSpells(SpellBook::MAGE); }
    void RemoveAllSpellsPriest() { RemoveAllSpells(SpellBook::PRIEST); }
    void RemoveAllSpellsInnate() { RemoveAllSpells(SpellBook::INNATE); }
    void UnmemorizeAllSpellsMage() { UnmemorizeAllSpells(SpellBook::MAGE); }
    void UnmemorizeAllSpellsPriest() { UnmemorizeAllSpells(SpellBook::PRIEST); }
    void UnmemorizeAllSpellsInnate() { UnmemorizeAllSpells(SpellBook::INNATE); }
    void MemorizeAllSpellsMage() { MemorizeAllSpells(SpellBook::MAGE); }
    void MemorizeAllSpellsPriest() { MemorizeAllSpells(SpellBook::PRIEST); }
    void MemorizeAllSpellsInnate() { MemorizeAllSpells(SpellBook::INNATE); }

    // Whether a ready copy may be cast now: not while silenced, unless the spell allows it, nor while its kind of
    // spell is barred.
    bool HaveSpell(const CString& spell);
    bool HaveKnownSpell(const CString& spell);
    // Spends a ready copy without casting it: the action's spell, or that one.
    int16_t RemoveSpell();
    int16_t RemoveSpell(const CString& spell);
    // Takes away every effect that the spell put on the creature.
    void UnapplySpell(const CResRef& spell);
    void SortMemorizedSpells();
    // A sorcerer's or shaman's level (1 to 9, or 1 to 7) is spent or readied at once: one copy of each of its spells,
    // but `except` when `useExcept` is set.
    void SorcererSpellDecrement(int spellLevel, const CResRef& except, bool useExcept);
    void ShamanSpellDecrement(int spellLevel, const CResRef& except, bool useExcept);
    void SorcererSpellRememorize(int spellLevel, const CResRef& except, bool useExcept);
    void ShamanSpellRememorize(int spellLevel, const CResRef& except, bool useExcept);
    // A flag of 0 spends one ready copy of the spell, any other readies a spent one: the whole level for a sorcerer's
    // or shaman's own book. The quick buttons hear of it only when a copy changed.
    void SetMemorizedFlag(const CSpell* spell, int flag);
    // Takes `count` copies off the level (an index from 0): spent ones first, from the back. A sorcerer or shaman only
    // spends casts, and only those beyond the level's maximum.
    void RemoveSpellsMage(uint8_t level, uint16_t count);
    void RemoveSpellsPriest(uint8_t level, uint16_t count);
    // Tells the quick spell and item buttons that show the ability that it has `change` uses more. A button that
    // falls below one use is cleared, and every one with `clear`. Only a party member's or an ally's.
    void CheckQuickLists(const CAbilityId& ability, int16_t change, bool clear, bool clearWhenEmpty = false);

    // ---- Area and update

    void MoveOntoArea(CGameArea* area, CPoint point, uint8_t facing);
    int16_t JumpToArea(const CResRef& area, CPoint point, int16_t facing, int16_t delay, bool force, CPoint source);
    // For a global creature: to that area, loaded or not.
    void LeaveAreaGlobal(const CResRef& area, CPoint point);
    int16_t LeaveAreaLUA(const CResRef& area, CPoint point, int16_t facing, const CResRef& parchment, bool local);
    // Walks to the area's nearest travel region, and through it.
    int16_t WalkToArea(const CResRef& area);
    // Arrives at once, where walking there would have brought it.
    int16_t FakeWalkToArea(const CResRef& area);
    // Present by the hour, with its AI on and not imprisoned: it takes its cells and circle in the area, and its
    // schedule moves it.
    bool IsActive() const { return m_presence.m_bActive && m_presence.m_bActiveAI && m_presence.m_bActiveImprisonment; }
    // Active, and shown.
    bool IsFullyActive() const { return IsActive() && m_presence.m_bRenderable; }
    // Not while it burrows.
    bool IsAboveGround() const;
    void OnLightningStrike();

    // ---- Senses

    int32_t GetVisualRange() const override;
    int32_t GetAttackRange() const override;
    int32_t GetHelpRange() const override;
    const TerrainTable& GetTerrainTable() const override { return m_terrainTable; }
    const TerrainTable& GetVisibleTerrainTable() const override { return m_visibleTerrainTable; }

    // ---- Facing and movement

    // 0 between equal points.
    static int16_t GetDirection(CPoint from, CPoint to);
    // In walking space, where a row of pixels is three quarters of a step. Its own position gives its desired
    // direction.
    int16_t GetDirection(CPoint target) const;
    // It turns that way a little every update.
    void SetDirection(int16_t direction);
    // Only SEQ_READY is set again while it shows; a creature turned to stone or ice keeps what it has.
    void SetSequence(int16_t sequence);
    // At once.
    void SetFacing(int16_t direction);
    // Drops the path and the request it has, and asks for a way to the point. `rePath` after a blocked step.
    void SetTarget(CPoint target, bool rePath) override;
    // Takes the request over, and queues it on that list of the path search.
    void SetTarget(std::shared_ptr<CSearchRequest> request, bool rePath, uint8_t list);
    // A request for a way from where it stands, filled as every walk fills it: its area's search map, the terrain
    // table of its list (flight or walking), occupancy unless it flies, the animation's path smoothing, its id and its
    // allegiance, the node limits, and with `areaLimits` the area's limit for a creature outside the party. The goals
    // are the caller's. Null when it is in no area.
    std::shared_ptr<CSearchRequest> NewSearchRequest(bool areaLimits) const;
    // One tick along the path, and through the air.
    void AIUpdateWalk();
    void AIUpdateFly();
    void InitBlur();
    // Its steps and its breathing are heard: not when silenced, nor in battle when the options say so, nor for a
    // party member whose footsteps are switched off.
    bool FootstepsAllowed() const;
    void DropPath();
    void DropSearchRequest();
    // Takes the path (search-map cell keys, the first being where it stands) and walks it.
    void SetPath(std::vector<int32_t> path);
    // A path this short, ending this near its start (in cells), is walked without turning round.
    static constexpr int32_t BACKWALK_MAXDIFFX = 4;
    static constexpr int32_t BACKWALK_MAXDIFFY = 4;
    static constexpr size_t BACKWALK_MAXPIVOTS = 4;
    // The footsteps of a walk that begins.
    void InitializeWalkingSound();
    // Pushes the creatures in the way of a step from cell `from` into cell `to` aside; whether the way is clear then.
    // Called with its own footprint lifted, and leaves it so.
    bool ClearBumpPath(CPoint from, CPoint to);
    // Sets it down at `point`, as a push or the way back home after one does: what it walks to and its path are kept.
    void StepAside(CPoint point);
    // Sight looked at anew once a door has opened, though the creature has not moved.
    void UpdateForcedSight();
    // Fixed point in which the exact position is kept.
    static constexpr int EXACT_SCALE = 10;
    int16_t JumpToPoint(CPoint point, bool sendUpdate = true, bool keepPath = false, bool clearBump = false);
    // The actions: to the action's point, and to the position of its target.
    int16_t JumpToPoint();
    int16_t JumpToTarget();
    // From the pixel position.
    void SetExactPosition();
    // Starts or stops the looping sound of a creature that stands ready, by whether it may be heard. `bySequence` also
    // leaves a sound that plays as it is, and silences one that does not suit the sequence.
    void RefreshReadySound(bool bySequence);
    void RemoveObjectSearch(CPoint cell);
    // With `onlyIfRemoved`, only if RemoveObjectSearch was the last to lift the footprint.
    void AddObjectSearch(CPoint cell, bool onlyIfRemoved);

    // The width of its footprint, in search cells.
    uint8_t GetPersonalSpace() const { return m_animation.GetPersonalSpace(); }

    // ---- Walking actions (movement/walk_actions.cpp)

    // A walk that ends short of its point is asked for again, this many times.
    static constexpr int32_t WALK_RETRY = 4;
    // An object walk asks for a new path only on every so many updates, and a retried walk waits up to so many.
    static constexpr uint16_t SEARCH_PAUSE = 8;
    // Cells beyond which an object walk aims at the object only while it stands on the search map.
    static constexpr int32_t FINE_SEARCH_RADIUS = 16;
    // The action: to its point, or to the point that its id says.
    int16_t MoveToPoint();
    // One step of a walk to the point, for an action that must reach it first.
    int16_t MoveToPoint(const CPoint& point);
    int16_t MoveToObject(CGameAIBase* target);
    // Queues a walk by the action's point, counted in cells.
    int16_t MoveToOffset();
    // After a failed walk, a leave-area action at the head of the queue is kept only where it can still be carried out.
    void HandleMoveToPointError();
    // Whether it walks, or waits for the path search to tell it where.
    bool HasWalk() const;

    // ---- Flying (movement/flight.cpp)

    static constexpr int8_t FLY_LEFT = 1;
    static constexpr int8_t FLY_RIGHT = -1;
    // Quarter turns of an arc.
    static constexpr uint8_t FLY_0 = 0, FLY_90 = 1, FLY_180 = 2, FLY_270 = 3, FLY_360 = 4;
    // The radius of a random flight, in pixels: the base and the span drawn above it.
    static constexpr int32_t FLY_RADIUS_BASE = 128;
    static constexpr int32_t FLY_RADIUS_RANDOM = 896;
    // Straight ahead for `radius` pixels with no quarter turns, else along an arc of that radius; `turn` is FLY_LEFT or
    // FLY_RIGHT as a byte.
    void SetTargetFly(uint8_t quarterTurns, uint8_t turn, int32_t radius);
    bool InFlight() const { return m_movement.m_flightProgress < m_movement.m_flightLength; }
    // The actions.
    int16_t Fly();
    int16_t RandomFly();

    // ---- Random walking (movement/random_walk.cpp)

    static constexpr int32_t NUM_RANDOM_ACTIONS = 2;
    static constexpr int32_t RANDOM_ACTION_WALK = 0;
    static constexpr int32_t RANDOM_ACTION_WAIT = 1;
    static constexpr int32_t RANDOM_ACTION_WAIT_LENGTH = 10;
    // One stroll, or a pause and a turn, and the same action again after it.
    int16_t RandomWalk();
    // Strolls without pausing.
    int16_t RandomWalkContinuous();

    // ---- Formations and following (movement/following.cpp)

    // The actions: a place at the action's offset from the leader, a slot of a formation around it, leading a line of
    // followers, and walking the path that the one ahead took.
    int16_t Formation(CGameSprite* leader);
    int16_t FollowObjectFormation(CGameSprite* leader);
    int16_t Leader();
    int16_t Follow();
    // Where a follower `distance` × 3 cells behind the end of the path stops, in pixels. The path loses the steps
    // beyond that; `beforeStart` tells that the path was too short, and the point lies back beyond its start.
    static CPoint AdjustTargetFollowTheLeader(std::vector<int32_t>& steps, int16_t distance, bool& beforeStart);

    // ---- Scripts and actions

    // One step of the current action: its own row (actions/), or the base's.
    int16_t ExecuteAction() override;
    // Its own answers to what needs its sight, spells, weapon and counters (queries/status_triggers.cpp); the
    // base's to the rest.
    bool EvaluateStatusTrigger(const CAITrigger& trigger) override;
    // Ticks of idleness after which it takes up a stance.
    static constexpr int32_t READY_COUNT = 60;
    // One step of the current action and, when it ends, the move to the next; `checkIdle` also sets the stance of
    // a creature that has stood idle a while.
    void DoAction(bool checkIdle);
    void DoAction() override { DoAction(false); }
    // While the world is paused: the point that the action (and the queue behind `next`) shows for the creature.
    void ResolvePausedAction(const CAIAction& action, std::list<CAIAction>::const_iterator next);
    // The point that the selection marker shows for the action, or for the last of the moves queued behind it.
    void ResolveTargetPoint(const CAIAction& action, std::list<CAIAction>::const_iterator next);
    // Also forgets what the old action kept, and undoes what it left unfinished.
    void SetCurrAction(const CAIAction& action) override;
    void OnActionRemoval(CAIAction& action) override;
    void ClearAI(bool setSequence) override;
    // Whether the animation has played its sequence through, backwards for a walk in reverse.
    bool SequenceFinished() const;

    // ---- Blows (attack/): the swing of a round, the rolls of a strike, and the use of an item

    static constexpr int32_t MAX_ATTACK_CHASE = 150;  // steps after a target out of sight
    static constexpr int32_t RANGE_FUDGE = 1;         // cells of reach more while a swing is under way
    static constexpr int16_t ATTACK_DICE = 20;
    static constexpr int16_t INVISIBILITY_MOD = -4;
    static constexpr int32_t MINIMUM_RANGE = 4;  // cells, below which a shot is point-blank
    static constexpr int16_t MINIMUM_RANGE_MOD = -8;
    static constexpr int32_t MEDIUM_RANGE = 32;
    static constexpr int16_t MEDIUM_RANGE_MOD = -2;
    static constexpr int32_t LONG_RANGE = 64;
    static constexpr int16_t LONG_RANGE_MOD = -5;
    static constexpr int16_t CRITICAL_HIT_MULTIPLIER = 2;
    static constexpr int16_t INITIATIVE_RANGE = 6;
    static constexpr int16_t ATTACK_NUM_OFFSET = 9;  // an attack-frame type less this is the attack it prepares
    static constexpr uint8_t SOUND_BATTLE_CRY = 10;
    // Worn items with this file flag turn a critical hit into a plain one; on a helmet it means the opposite.
    static constexpr uint32_t ITEM_AVERTS_CRITICALS = 0x02000000;
    static constexpr const char* CRITICAL_AVERTING_NAME = "VOVIDER";

    // One step of an attack on the target (null when it is gone), and on whoever the action's selector names.
    int16_t Attack(CGameSprite* target);
    int16_t AttackReevaluate();
    // One step of the round against the target: the attack frames, and on a striking frame the blow itself.
    int16_t Swing(CGameSprite* target);
    // 1 for a hit. `critical` becomes 1 on a critical hit that was not averted; `offHand` asks for the second weapon.
    int Hit(CGameSprite* target, CItem* weapon, int abilityIndex, int& critical, int offHand);
    // The damage effect of a hit, for the target or the projectile to carry.
    std::unique_ptr<CGameEffect> Damage(CItem* weapon, CItem* launcher, int abilityIndex, int critical,
                                        const CAIObjectType& targetType, int16_t targetFacing, int16_t direction,
                                        CGameSprite* target, int offHand);
    // Fires the spells of its critical entries of that kind (0 hits, 1 misses) at the creature.
    void ApplyCriticals(CGameSprite* target, int offHand, int itemType, int attackType, int kind);
    // Whether its equipment or state turns a critical hit on it into a plain hit.
    bool ShouldAvertCriticalHit() const;

    // ---- The creature's own action handlers of the topics to come. Each runs one step of the current action and
    // answers an ACTION_ result; a target that is missing or of the wrong kind comes as null.

    // Combat and spells.
    int16_t ProtectPoint();
    int16_t ProtectObject(CGameAIBase* target);
    int16_t RunAwayFrom(CGameAIBase* target);
    int16_t Spell(CGameAIBase* target);
    int16_t SpellPoint();
    // A spell action cut short leaves none of the targets that the player picked for it to the next cast.
    void ForgetSpellTargets(const CAIAction& action);
    // The campaign's forms of the two.
    int16_t SpellOVK(CGameAIBase* target);
    int16_t SpellPointOVK();
    int16_t UseItem(CGameAIBase* target);
    int16_t UseItemPoint();
    // Conversations.
    int16_t Dialogue(CGameSprite* partner);
    int16_t StartDialog(CGameSprite* partner);
    int16_t PlayerDialog(CGameSprite* partner);
    int16_t Interact(CGameSprite* partner);
    int16_t SetDialog();
    // The party, and sides. A member's happiness comments at these boundaries, and it leaves at the last.
    static constexpr int16_t HAPPY_HAPPY_BOUNDARY = 80;
    static constexpr int16_t UNHAPPY_ANNOYED_BOUNDARY = -80;
    static constexpr int16_t UNHAPPY_ANGRY_BOUNDARY = -160;
    static constexpr int16_t UNHAPPY_BREAKING_BOUNDARY = -300;
    // `override` has it replace a global creature of its script name.
    int16_t JoinParty(bool override);
    int16_t ResetAIScript();
    int16_t Enemy();
    int16_t Ally();
    int16_t Help();
    int16_t GroupAttack(CGameSprite* target);
    // Waits until the one ahead in line lets it go.
    int16_t WaitInLine();
    // Morale, the party's standing and charms answer the events that have come (actions/allegiance_actions.cpp).
    void ApplyTriggers() override;
    // Thieving, doors and containers.
    static constexpr int32_t HIDE_LIGHT_PENALTY = 0;          // off a hide roll in the light, in engine mode 3
    static constexpr int32_t HIDE_DARK_BONUS = 20;            // and in the dark
    static constexpr int32_t HIDE_FREQUENCY = 3;              // rounds that one hide lasts
    static constexpr int32_t PICKPOCKET_GOLDPROBABILITY = 3;  // one theft in so many by a stranger takes gold
    static constexpr int32_t PICKPOCKET_GOLDAMOUNT = 5;       // at most
    static constexpr int32_t TRIGGER_THRESHOLD = 25;          // a trap goes off when a removal misses by more
    int16_t FindTraps();
    int16_t Hide();
    int16_t PickPockets(CGameSprite* victim);
    int16_t RemoveTraps(CGameAIBase* object);
    int16_t PickLock(CGameAIBase* object);
    int16_t BashDoor(CGameAIBase* object);
    int16_t UseDoor();
    int16_t UseContainer();
    // What the party earns by one use of a skill: that row of the experience-bonus table at the creature's level.
    int32_t GetSkillExperience(int row) const;
    // An invisible creature that goes to work on a lock or a pocket is seen again, by everybody.
    void BreakInvisibility();
    // Invisible until the hide check three rounds on.
    void SendHidingEffect();
    // Blows, fear and rage, facing.
    int16_t Panic();
    int16_t Berserk();
    int16_t OneSwing();
    int16_t Recoil();
    int16_t PlayDead();
    // Its effect lies with the ability; the action only ends.
    int16_t LayHands(CGameSprite* target);
    int16_t Face();
    int16_t FaceObject(CGameAIBase* target);
    // The bard's song (another class's own song) and the turning of undead, as modal states.
    int16_t BattleSong();
    int16_t Turn();
    // A burrowing creature's surfacing and hiding.
    int16_t AnkhegEmerge();
    int16_t AnkhegHide();
    // What combat asks of its weapons (actions/fighting_actions.cpp). `which` holds WEAPON_MAIN, WEAPON_OFF_HAND or
    // both; the off hand counts only with a melee weapon in it that the main weapon allows.
    static constexpr int WEAPON_MAIN = 0x1;
    static constexpr int WEAPON_OFF_HAND = 0x2;
    // Whether a weapon gets past the target's immunities to weapons.
    bool WeaponEffectiveVs(const CGameSprite* target, int which) const;
    // Whether the target resists a weapon less than fully.
    bool WeaponCanDamage(const CGameSprite* target, int which) const;
    // The target's resistance to the ability's damage, to be read as a signed 16-bit value.
    static uint16_t GetResistance(const CGameSprite* target, const Item_ability_st* ability);
    // Items, stores, shapes and sequences.
    int16_t StartStore(CGameSprite* owner);
    int16_t PickUpItem();
    int16_t FillSlot();
    int16_t ChangeAnimation();
    int16_t PolymorphCopy(CGameSprite* source);
    // The action's colour range (its layer in the high bits) takes the second integer's colour, unless 0x4000 keeps it.
    int16_t ChangeColor();
    // The puzzle picture over its head.
    int16_t FloatRebus();
    // Whether it may switch to a ranged weapon.
    bool CanEquipRanged();
    int16_t PlaySequence();
    int16_t PlaySequenceTimed();
    int16_t ReturnToSavedLocation();
    // The step of a sequence that plays to its end, for the actions that force one.
    int16_t DansPlaySequence(int16_t sequence);
    // 1 once the forced sequence has run out or given way.
    int16_t EndOfForcedSequence();

    // ---- The AI step (update/ai_step.cpp, morale.cpp, upkeep.cpp, targets.cpp)

    // One tick of thought: bookkeeping, then scripts, effects and the current action, with the instant ones that
    // follow it.
    void ProcessAI() override;
    // Gates the creature's own script pass, then runs the base's.
    void ProcessPendingTriggers(bool overrideOnly) override;
    // True when the step ends here: a dead creature in no area runs only its instant actions.
    bool CheckForDead();
    // A conversation's hold on the creature lasts only while its action needs it, and until it is attacked.
    // True when the hold remains: the creature is busy and cannot be talked to.
    bool CheckDialogWait();
    void CheckForDialogWaitCancel();
    void NullActionProcess();
    // The script pass when it is due, and the next action for a creature that has none.
    void MainActionPicking();
    // Runs the current action, and those behind it, while they are instant.
    void ResolveInstants(bool takeNext);

    // Berserk, confusion, charm and the state that cancels actions: true while one of them governs the creature.
    bool SpecialStateProcessing();
    void DoMoraleFailure();
    void EndMoraleFailure();
    void CheckBerserkActive();
    // On round ticks adds the second stage of a berserk rage; nothing calls it.
    bool CheckForBerserkStage2();
    // Sleepers lie down and show it.
    void CheckSleeping();

    // Upkeep of every tick.
    void RestoreActiveAI();
    void CheckExtraDestruction();
    void ArenaSetUp();
    void CheckPuppetMaster();
    void CheckMoveForCutScenes();
    void MultiplayerUpdate();
    void ContingencyCheck();
    // Its walking velocity toward the walk target, at its move scale.
    void RecalculateVelocity(int32_t scale);

    // The current action's target, pinned once found; null for one that is protected from the creature or not free.
    CGameObject* GetTarget();
    CGameObject* GetTargetShare(bool ignoreRange = false);
    CGameObject* GetTargetShare(const CAIObjectType& selector);
    // Its marker shows the object as the target of the selected creature.
    void UpdateTarget(CGameObject* target) override;

    // Services of other topics that the AI step calls.
    void CheckHappiness();
    // The round work of the modal state (abilities/modal_states.cpp).
    void CheckModal();
    // Whether the turner's holy power turned the creature.
    bool TryToTurn(CGameSprite& creature);

    // Whether the player may give it orders now; with `ignoreControl`, also when another player controls it.
    bool Orderable(bool ignoreControl) const;
    // Script actions on the equipment.
    int16_t EquipItem();
    int16_t SelectWeaponAbility();
    void Select();
    void Unselect();

    // ---- Joining and leaving an area (area/)

    // Also takes its cells on the search map, its circle, its sight and its ready sound, and tells the other players.
    void AddToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType) override;
    // In the place of another object of the same id, whose draw-list node it takes.
    void AddReplacementToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType,
                              DrawListPosition position, bool countedInfravision);
    // A global creature lives on outside any area; any other is deleted, unless it only passes to another area.
    void RemoveFromArea() override;
    // Without the consequences for the area and the game: for the object that another takes the place of.
    int32_t RemoveReplacementFromArea();
    // Kept with the game under its script name. With `replace`, the holder of that name before it gives it up.
    int32_t MakeGlobal(bool replace);
    // Outside the party, it may not wear the protagonist's portraits: the rules name others for them.
    void AvoidProtagonistsPortraits();
    void MakeLocal();
    // Between the upright list and the lying one. Each answers whether the creature is on the new list.
    bool MoveToFront();
    bool MoveToBack();
    // Whether a party member sees it, kept in m_nVisibleTimer.
    void CheckIfVisible();
    bool InPersonalRadius(CPoint cell) const;
    // Whether others may push it aside now.
    bool CheckBumpable() const;
    // One step of a turn towards the desired direction.
    void ChangeDirection();
    // Where it stands, for the game to take it back to; an action, done at once.
    int16_t SaveLocation();
    void ClearStoredPaths();
    void ClearBlood();

    // ---- Travel between areas (travel/)

    // The actions that take the creature, its party and its familiars away: over an edge onto the world map, and
    // through a travel region. Only a party member or a familiar that takes orders may lead them.
    int16_t LeaveArea();
    int16_t LeaveAreaName();
    // The scripted exits, to the action's point and to an entry of the "Entries" table. Both end in LeaveAreaLUA.
    int16_t LeaveAreaLUA();
    int16_t LeaveAreaLUAEntry();
    // Out through the region to its entrance, `delay` AI updates later.
    int16_t JumpThroughTransition(CGameTrigger* region, int32_t delay);
    // Out of the player's sight: to `exit`, or the nearest way out that it may use, or off the part of the area that
    // is shown. It then jumps to the area that the action names, or is gone.
    int16_t EscapeArea(CGameAIBase* exit);

    // ---- Conversations

    // `state` is a DIALOG_STATE_, or 0 for none.
    void SetDialogState(bool inDialog, int16_t state);
    // Leaves a conversation that it can no longer be part of; `forced` leaves any.
    void CheckForForcedDialogEnd(bool forced);
    // It speaks in a conversation, or is on its way to open one.
    bool InDialog() const;
    // The greeting as a conversation opens.
    void PlayDialogSound(CGameSprite* speaker);
    // Drops the conversation that it is about to start; 1 when there was one.
    int ClearDialogActions();

    // ---- Being present (presence/)

    void SetActiveAI(bool on);
    void SetActiveImprisonment(bool on);
    // By its schedule and the hour.
    void UpdateActive();
    bool AllowSpecialStates() const;
    // The sequence that an attack shows with the weapon in hand.
    void CheckSequence(uint8_t& sequence) const;
    // What an area's record of the creature adds to its file: dialogue, scripts, script name and counters.
    void LoadAreaInformation(const CAreaFileCreature& record);
    // The area's record of the creature, with the creature's file embedded.
    void MarshalInto(AreaContents& file) override;
    void RemoveBags();
    bool IsSpellSchool(uint8_t school) const;
    bool HasWeaponType(uint16_t itemType) const;
    // Frees the creature that an item was tried on, and the item.
    static void CleanUpTempSprites(CGameSprite* copy, int16_t slot, CItem* item);

    // ---- Small services (services/)

    // The payload that announces a new creature to the other players.
    Bytes MarshalMessage() const;
    void SetScript(int16_t level, std::unique_ptr<CAIScript> script) override;
    void AutoPause(uint32_t reason) override;
    // With `keepAllies`, it stays with its side.
    void OnDeath(bool keepAllies);
    CPoint GetNextWaypoint() const override;
    bool GetCanSeeInvisible() const override;
    bool IsOver(CPoint point) override;
    // Whether the game may be saved as far as this creature goes; `enemies` also refuses while a foe is in sight.
    bool CanSaveGame(uint32_t& reason, bool restCheck, bool enemies) override;
    void SetAllSpellsMemorized();
    // Orders the colour tables by hue.
    static void SortColors();
    bool Animate() const { return !GetActiveStats().HasState(STATE_DEAD); }
    // Panic, confusion or a berserk rage.
    bool OutOfControl() const;
    uint32_t GetKitIDS() const;
    // At the creature for everybody; as its voice, it cuts the line it was saying, unless that is the same sound.
    void PlaySound(const CResRef& sound, bool asVoice);
    // Its hit points over its head, for a party member, when forced or when the options show them. `first` and
    // `second` are the ticks a new text and a renewed one last.
    void FloatingHP(bool force, uint8_t first, uint8_t second);
    void FloatingText(const CString& text, uint8_t first, uint8_t second);
    // Its name fetched anew, unless it has no name reference. The talk tables here fill tokens in always, so that
    // `alternative` makes no difference.
    const CString& GetName(bool alternative);
    // A line in the message log, under the name that the reference gives: -2 to -7 name a party member by slot. Its
    // sound plays at the creature on `channel`.
    void DisplayTextRef(int32_t nameRef, uint32_t textRef, uint32_t nameColor, uint32_t textColor, int channel,
                        bool asFeedback);
    // Whether its hit points are kept from the player.
    bool SuppressHitPointsDisplay() const;
    // 50 in full light, below 0 in deep darkness.
    int32_t InDark() const;
    // Whether the spell's ability for its level reaches the point, counted in search cells.
    bool CheckCastingRange(const CSpell* spell, CPoint point) const;
    // The effects of the missile's ability, of its launcher and of the creature's ranged hits, each sent where its
    // target type says: most into the projectile, some to the creature, its side, its party or its area. Each is
    // aimed at the point and at `targetId`, what the missile is shot at.
    void LoadProjectile(CProjectile* projectile, CItem* item, int16_t abilityIndex, CPoint target, int32_t targetId);
    int32_t GetSecretDoorDetection() const;
    int32_t GetNumInventoryPersonalSlots(int32_t& used, int32_t& total) const;
    void SetModalState(uint8_t state, bool updateButtons);
    // Disables the class abilities that its classes do not allow, and enables every other.
    void FilterSpecialAbilities();
    // ---- The party's record of it, and copies (party/)

    // ACTION_DONE.
    int16_t LeaveParty();
    // The rest of a join, for one that waited for room and has just been given a place.
    void PostMoveCharacterFromOverflowToParty();
    // Leaves the button as it is for an empty name.
    void InitQuickSpellData(const CResRef& spell, CButtonData& button);

    // With `place`, also loads its area, puts it there and makes it a member. False when that area cannot be had.
    bool Unmarshal(CSavedGamePartyCreature& record, bool place, bool progress);
    // Registered, but not global, in no area, and marked as a copy; null when the registry is full. The creature it
    // copies, and the item on the pointer, stay as they were.
    CGameSprite* Copy(bool undroppable, bool keepGold, bool exportWrite, bool loadScripts);
    // The same with everything it carries, for an item to be tried on and thrown away.
    CGameSprite* cloneSpriteForRating();
    // The steps that both share: the file, then the party's or the area's record.
    CGameSprite* CopyOnly(bool exportWrite, bool loadScripts);

    // ---- Voice and feedback

    // Tells the player, in words and sounds, of something the creature did or suffered: see feedback_ids.h.
    void FeedBack(uint32_t id, int32_t first = 0, int32_t second = 0, int32_t third = 0, uint32_t strref = UINT32_MAX,
                  int32_t fourth = 0, const CString& text = {});

    // Shows the lines that a conversation kept from view, once it is over.
    void ReplayFeedback();
    // Its name's string reference; for a nameless party member, -2 minus its party slot.
    uint32_t GetNameRef() const;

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

    // The creature's colours over what the data holds: a colour the file leaves at 0 keeps the data's own.
    void ExtractColorData(AnimColorData& colorData) const;
    // The state icons on its portrait, in their order.
    std::vector<int32_t> GetPortraitIconIds() const;
    void RenderOverheadText(const CString& text);
    void RenderDamageArrow(CGameArea* area, CVidMode* mode);
    std::optional<float> GetPickWeight() const override;

    // The figure with what shows behind and in front of it. Markers and health bars are drawn on their own.
    void Render(CGameArea* area, CVidMode* mode) override;
    // Lines and icons for what it is doing and about to do.
    void RenderActions();
    // One cell at the creature, cut by the walls in front of it.
    void RenderSpriteCover(CVidMode* mode, CVidCell* cell, uint32_t flags, bool copyFromBack, uint8_t translucent,
                           bool blitToScreen, bool clipMode);
    // Image `index`, 0 to 7, at its place around the creature.
    void RenderMirrorImage(int index, const CRect& rFx, CRect& bounds, const CRect& viewRect, CPoint ptReference,
                           const CSearchBitmap& searchMap, const CVisibilityMap& visibility, uint32_t tint,
                           bool clipMode, uint32_t flags);
    void RenderSpriteEffect(CVidMode* mode, bool blitToScreen, bool clipMode);

    // ---- Sprite effects, overlays and blood

    enum SpriteEffectKind : uint8_t {
        EFFECT_BLOOD,
        EFFECT_FLAMES,
        EFFECT_SPARKS,
        EFFECT_COLD,
        EFFECT_ACID,
        EFFECT_REBUS,
        EFFECT_PORTAL,
    };
    enum Intensity : uint8_t { INTENSITY_LOW, INTENSITY_MEDIUM, INTENSITY_HIGH };
    // How much of the body a cover of each strength fills: a base count, and how many more chance may add.
    static constexpr int8_t FLAMES_INTENSITY_LOW_BASE = -2, FLAMES_INTENSITY_MEDIUM_BASE = -1,
                            FLAMES_INTENSITY_HIGH_BASE = 0;
    static constexpr uint8_t FLAMES_INTENSITY_LOW_RANDOM = 4, FLAMES_INTENSITY_MEDIUM_RANDOM = 3,
                             FLAMES_INTENSITY_HIGH_RANDOM = 2;
    static constexpr int8_t SPARKS_INTENSITY_LOW_BASE = -2, SPARKS_INTENSITY_MEDIUM_BASE = -1,
                            SPARKS_INTENSITY_HIGH_BASE = 0;
    static constexpr uint8_t SPARKS_INTENSITY_LOW_RANDOM = 4, SPARKS_INTENSITY_MEDIUM_RANDOM = 3,
                             SPARKS_INTENSITY_HIGH_RANDOM = 2;
    // Frost covers alike at every strength.
    static constexpr int8_t COLD_INTENSITY_LOW_BASE = 0, COLD_INTENSITY_MEDIUM_BASE = 0, COLD_INTENSITY_HIGH_BASE = 0;
    static constexpr uint8_t COLD_INTENSITY_LOW_RANDOM = 1, COLD_INTENSITY_MEDIUM_RANDOM = 1,
                             COLD_INTENSITY_HIGH_RANDOM = 1;

    // Updates for which a body's death visuals settle.
    static constexpr int16_t DEADVISUALEFFECTCOUNTDOWN = 30;

    // `value` is the blood kind for blood and the intensity for flames, sparks and frost; `extra` lengthens the effect
    // by that many updates.
    void StartSpriteEffect(uint8_t kind, uint8_t value, uint8_t extra);
    void UpdateSpriteEffect();
    // The first argument is not used.
    void AddBlood(int16_t ignored, int16_t direction, int16_t kind);
    // Frozen (0), petrified (1), exploded (2) or stone without pieces (3).
    void Shatter(uint8_t kind);

    // An effect cell or animation that follows the creature around.
    void AddVVC(const CResRef& name);
    int RemoveVVC(const CResRef& name, uint8_t mode);
    // Through an effect, so that it is saved and the other players see it.
    void AddVVCInEffect(const CResRef& name);

    // ---- Markers, health bar, map dot and portraits (markers/, portrait/)

    void RenderMarkers(CVidMode* mode);
    void RenderHealthBar(CVidMode* mode);
    // On the area map, and round the portrait on the map screen.
    uint32_t GetMapScreenColor() const;
    void RenderToMapScreen(const CRect& mapRect, const CPoint& worldPos);
    void RenderPortrait(const CPoint& pos, const CSize& size, bool unused, bool yellowOutline, bool markerColors,
                        const CRect& clip, bool outline);
    // The icon of what it is doing, at the portrait's top right corner.
    void RenderActionMark(const CRect& inner, const CRect& clip) const;
    void RenderPortraitOVK(const CPoint& pos, const CSize& size, bool tinted, bool unused, bool markerColour,
                           const CRect& rect, bool unused2);

    // Portrait poses of engine mode 3.
    static constexpr int PSEQ_NORMAL = 0, PSEQ_POISONED = 2, PSEQ_NEAR_DEATH = 4, PSEQ_PARALYZED = 6,
                         PSEQ_PETRIFIED = 7, PSEQ_UNCONSCIOUS = 8, PSEQ_DEAD = 9, PSEQ_LASTINDEX = 10;
    static constexpr int32_t PSEQ_MIN_FIDGET_COUNTER = 300, PSEQ_MAX_FIDGET_COUNTER = 900;
    static constexpr int32_t PSEQ_MIN_BLINK_COUNTER = 0, PSEQ_MAX_BLINK_COUNTER = 60;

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

    // Rebuilds its record in the Lua table "characters", under its id; a script that has left no table there gets a
    // new one. It costs a full garbage collection: only after something that it shows has changed.
    void UpdateLuaStats();
    // Parts of the record, into the table on top of the Lua stack (presentation/): the inventory screen's "equipment",
    // which brings the quick weapons and quick items up to date on the way, and the spell books.
    void UpdateLuaEquipment();
    void UpdateLuaSpells();
    // The weighted sum of its statistics, line by line (presentation/item_rating.cpp).
    float GetRating(std::vector<StatRating>& ratings);
    // How the item on the inventory screen's pointer, put into that equipment slot, would change the creature: the
    // difference of the ratings, a line for each statistic that changes, and the values of "tempStats". Tried on a
    // copy; the creature and the item stay as they were. False for a slot of -1, or an item the creature may not use.
    bool GetRatingWithItem(float& delta, CString& text, int32_t slot);
    // Where its armour class, hit points, to-hit number and damage come from, line by line. With two weapons the to-hit
    // and the damage text each hold the main hand's lines, an empty line, and the off hand's.
    void GetStatBreakdown(CString& armorClass, CString& hitPoints, CString& toHit, CString& damage);
    // Its name and hit points, for the portrait under the pointer.
    CString GetPortraitToolTipText() const;
    // What shows over it while the pointer rests on it: its name, and its hit points or how it fares.
    CString GetCharacterToolTip() const;
    // The same, with the action queue's ids under it when the debug option asks, handed to the pointer.
    void SetCharacterToolTip();

    // ---- The pointer over it, and a click on it (presentation/pointer.cpp)

    void SetCursor(int32_t hoverTicks) override;
    void OnActionButton(CPoint point) override;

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
    char m_resRefFirstLetter = '*';  // saved names begin with '*', and this is the letter it stands for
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
    std::unique_ptr<CAIScript> m_extraPartyScript;  // the protagonist's, beside its own

    CGameEffectList m_equipedEffectList;
    CGameEffectList m_timedEffectList;
    CPersistantEffectList m_standingPersistantEffects;  // the creature's own; the statistics hold the others
    CGameAbilityList m_abilities;                       // the rows of high-level abilities that level-ups granted it
    CBounceList m_bounceList;
    uint8_t m_mirrorImageCount = 0;  // the images drawn around it
    CDerivedStats m_derivedStats;
    CDerivedStats m_tempStats;
    CDerivedStats m_bonusStats;
    bool m_bAllowEffectListCall = true;  // clear while a rebuild runs
    bool m_rebuiltSinceLoad = false;     // its statistics were rebuilt since it was made or loaded
    bool m_blindnessStored = false;      // a permanent blindness has worsened the stored THAC0 and armour class
    int32_t m_hpBonus = 0;               // the part of the hit points that comes from Constitution

    uint8_t m_visualRange = 14;  // in cells of the fog of war
    TerrainTable m_terrainTable = DEFAULT_TERRAIN_TABLE;
    TerrainTable m_visibleTerrainTable = DEFAULT_VISIBLE_TERRAIN_TABLE;
    TerrainTable m_flightTerrainTable = DEFAULT_VISIBLE_TERRAIN_TABLE;

    SpritePlacement m_placement;
    SpritePresence m_presence;
    SpriteUpdate m_update;
    SpriteAIStep m_aiStep;
    SpriteRebuild m_rebuild;
    SpriteCombatTexts m_combatTexts;
    // Rolled ahead in every update, so that all the effects of one attack meet the same luck.
    CSaveRolls m_saveRolls;
    std::array<uint8_t, 2> m_spareRolls = {};  // 0 to 19
    SpriteMovement m_movement;
    SpriteWalkActions m_walking;
    SpriteFlight m_flight;
    SpriteFormation m_formation;
    SpriteRegions m_regions;
    CGameAnimation m_animation;
    SpritePose m_pose;
    SpriteHighlight m_highlight;
    SpriteSounds m_sounds;
    SpriteVisuals m_visuals;
    SpriteEffectState m_spriteEffect;
    SpriteAuras m_auras;
    std::vector<std::unique_ptr<CBlood>> m_bloodList;
    SpriteTalk m_talk;
    std::vector<CFeedbackEntry> m_feedbackEntries;
    SpriteFeedback m_feedback;
    SpriteStealth m_stealth;
    CGameSaveCharacter m_quickButtons;
    SpriteQuickUse m_quickUse;
    SpriteArmament m_armament;
    std::unique_ptr<CProjectile, CBounceEntry::FreeProjectile> m_loadedProjectile;  // for the next shot
    SpriteNetwork m_network;
    CGameSpriteLastUpdate m_lastUpdate;
    SpriteMembership m_membership;
    CResRef m_specificsScriptName;
    bool m_bIsCopy = false;
    int32_t m_nCopySourceId = NO_OBJECT;
    bool m_bIsSoul = false;  // the figure of a creature's soul, out of its body for a while
    bool m_bInvisibleVisual = false;
    uint8_t m_nModalState = 0;
    bool m_modalMoveCheck = false;  // an effect waits for the creature to walk, to end its modal state
    int32_t m_nMultiFireCount = 0;
    bool m_bMultiFirePickPending = false;  // engine mode 3: a shot of the readied spell waits for its target
    // Engine mode 3: the readied spell as a number, 1000 for a priest's, 2000 for a mage's and 3000 for any other
    // spell, plus the number in its name: "SPWI304" is 2304.
    int32_t m_nReadiedSpellNumber = 0;
    CGameStatsSprite m_stats;
    CResRef m_customSoundSet;  // the first letters of a player's own voice; empty for the sound set
    SpriteLevelUp m_levelUp;
    SpriteAnimatedPortrait m_animatedPortrait;
    SpriteActionState m_action;
    SpriteSwing m_swing;
    uint8_t m_lastSelectedWeapon = 0;  // the selection as the action bar last showed it
    uint8_t m_lastSelectedWeaponAbility = 0;

    CGameSpriteVoice m_voice{*this};
    SpriteMarking m_marking;
    SpritePortrait m_portrait;
    SpriteStatus m_status;
    SpriteGroundItems m_groundItems;
    SpriteTravel m_travel;
    SpriteReactions m_reactions;

private:
    static CGameSprite* Make(ByteSpan file, const CResRef& name, const SpritePlacement& placement, int16_t facing,
                             bool loadScripts, const CString& unreferencedName = {});
    // Steps of the making.
    bool Construct(ByteSpan file, const SpritePlacement& placement, uint16_t facing, bool loadScripts);
    void ApplyConstitutionHitPoints();
    void MarkDeadWithoutHitPoints();
    void ResetLoadValues();
    void StartAnimatedPortrait();
    void ReplaceProtagonistPortrait();

    // Steps of the action step.
    void CountRound();
    bool MayRunCurrentAction() const;
    int16_t RecastDoubledSpell(int16_t result);
    void ChooseIdleStance();
    void ReleaseMarkedTarget();

    // Steps of a click on it.
    void TakeOrder(int order);
    void OrderAttack();
    void OrderTalk();
    void ClickOwnCreature();
    void FollowOtherPlayersCreature();

    // Steps of the update.
    bool IsVisibilityCheckDue() const;
    CRect EffectRectInArea() const;
    CRect ViewportInArea() const;
    void UpdateRunningTimers();
    void PlayExistenceSound();
    void FollowSchedule(bool whileSeen);
    void LeaveAsUnscheduled();
    void ReturnAsScheduled(bool keepPath);
    void SendStateToPeers();
    void HandleListRequests();
    bool HandleRemovalRequest();
    void UpdateInArea();
    void UpdateInfravisionCount();
    void UpdateBumpable();
    void UpdateBump();
    void UpdateFlashes();
    void UpdateBlood();
    void UpdateFall();

    // Steps of the animation.
    void StepAnimationRunning();
    void StepAnimationPaused();
    bool IsHeldByDialog() const;
    void SendActionCue(bool early);
    void ChooseStance();
    void StepTwitch();
    void StepCampaignConjure();
    void EndRevivalRising();
    void PlaceConjuringObject(const CResRef& animation, int32_t duration, const CResRef& sound);

    // Steps of the compression of time.
    void SettleSequence();
    void KeepOnlyRest();
    bool CompressGlobal();
    bool CompressLocal(uint32_t ticks);
};

// Writes one spell's entry for the menus into the Lua table on top of the stack. Levels and places count from 0; a
// memorized index of -1 says that no copy is memorized.
void pushSpell(const CResRef& icon, uint32_t name, uint32_t description, int32_t memorizedCount, int32_t castableCount,
               int32_t level, int32_t index, int32_t memorizedIndex, const CResRef& resref);

// Appends the statistic, weighted by its worth in the rules, and adds that to the total.
void addStatRating(std::vector<StatRating>& ratings, float& total, const CString& statName, float weight);

// The forms of the spending that a spell or a level of one book names.
void clearMemorizedFlag(CGameSprite& creature, const CSpell* spell);
void decrementSorcererLevel(CGameSprite& creature, int level, const CResRef& except);
void decrementShamanLevel(CGameSprite& creature, int level, const CResRef& except);
void rememorizeSorcererLevel(CGameSprite& creature, int level, const CResRef& except);
void rememorizeShamanLevel(CGameSprite& creature, int level, const CResRef& except);

// The uses shown on the creature's quick buttons for one ability move by `delta`; an emptied button is reset.
void adjustQuickButtonCounts(CGameSprite& creature, const CAbilityId& ability, int16_t delta, bool force,
                             bool clearAtZero);

// Adds a row for a state to the table on top of the Lua stack.
void setLuaStatusEffect(const CString& key, const CString& icon, uint32_t text, int32_t value);
// The rows of a creature's record, into the table on top of the Lua stack: a value with its base (and for "str" the
// extra strength), a text, and an entry of an ordered list.
void setStatValue(const CString& name, uint32_t strRef, int32_t current, int32_t base, int32_t extra,
                  int32_t extraBase);
void setStatText(const CString& name, uint32_t strRef, const CString& text);
void pushStatEntry(int32_t index, uint32_t strRef, const CString& text, uint32_t helpStrRef);
// Into the table itself: a run of one "+" a point, 1 to 19 of them. Answers the reference's text and the run, or
// nothing for other counts, which also write nothing.
CString setProficiencyStars(int32_t points, uint32_t strRef);

// The sixteenth of the compass from one point towards another; a point to itself gives 12.
int16_t directionBetween(CPoint from, CPoint to);
// The same for the step (x, y), which may be longer than a point can hold.
int16_t directionOf(int64_t x, int64_t y);
