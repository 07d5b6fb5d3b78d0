// The rules and presentation that differ in engine mode 3. Its one object, g_OVK, is null in the other modes, and the
// answer to whatever it would have been asked is then "no".
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/containers.h"
#include "foundation/geometry.h"
#include "res/res_ref.h"
#include "world/rules/button_data.h"
#include "world/script/action.h"

class CAIObjectType;
class CDerivedStats;
struct CCreatureFileHeader;
class CGameArea;
class CGameObject;
class CGameSprite;
class CItem;
class CProjectileBAM;
class CString;
class LuaTable;
struct CSaveGameSlot;
struct CZorButtonSettings;

class COstravelle {
public:
    // Sets g_OVK to itself, and back to null when it goes.
    COstravelle();
    ~COstravelle();
    COstravelle(const COstravelle&) = delete;
    COstravelle& operator=(const COstravelle&) = delete;

    // The protagonist and the seven companions.
    enum CharacterId {
        CHARACTER_NONE = -1,
        CHARACTER_ZORUREZI,
        CHARACTER_ROVOV,
        CHARACTER_VUZAR,
        CHARACTER_ZEZAR,
        CHARACTER_DEDEZA,
        CHARACTER_VEVOV,
        CHARACTER_ZODEZ,
        CHARACTER_VEZERI,
        CHARACTER_COUNT
    };

    // Answers in every engine mode. The effects know it by its other name.
    static CharacterId OVGetCharacterIDFromScriptName(std::string_view scriptName);
    static CharacterId PSGetCharacterIDFromScriptName(std::string_view scriptName) {
        return OVGetCharacterIDFromScriptName(scriptName);
    }

    // The protagonist's range of sight, in fog cells. In spite of the name it stores nothing.
    int32_t SetZorureziExploreRange();
    // Whether the selector names a living member, or one who waits for room; in every engine mode.
    static bool IsCharacterInParty(const CAIObjectType& selector);
    // Whether one of the party's portraits holds that companion.
    static bool OVIsCharacterInParty(int32_t characterId);

    // A script has set or changed that global variable.
    void GlobalChanged(const CString& name);
    // Adds what the campaign shows of a saved game to its table in the list of saves.
    void PushSaveInfo(const CSaveGameSlot& slot, LuaTable& table);

    // ---- The bestiary, whose entries are game variables; the cache knows only the first BESTIARY_ENTRIES.

    static constexpr int BESTIARY_ENTRIES = 256;
    void ClearBestiaryCache();
    bool GetBestiaryKnown(int32_t entry);
    // Tells every machine; without a party leader it is left for a later call.
    void SetBestiaryKnown(int32_t entry);
    // -1 not yet looked up, 0 unset, 1 known.
    std::array<int32_t, BESTIARY_ENTRIES> m_bestiaryCache;

    // The campaign's part of the level-up panel, into the creature's record for the menus.
    void PushLevelUpInfo(CGameSprite* creature);
    // A level-up's weapon proficiencies for the companions who gain them, and the line that tells of it (empty for
    // none); and the bonuses of the protagonist's level-up, as lines of the panel.
    CString AssignFighterProficienciesOnLevelUp(CGameSprite& creature, const CDerivedStats& after,
                                                const CDerivedStats& before);
    void HandleZorureziBonuses(CStringList& lines, CGameSprite& creature, CCreatureFileHeader& file,
                               CDerivedStats& after, const CDerivedStats& before);
    // What the companion says when the protagonist comes back from death; empty for anybody else.
    CResRef GetZorureziRevivalReaction(int32_t characterId);
    // The remark, an engine string, that one companion makes the first time in a game that a ring goes on; 0 for none.
    uint32_t GetZezarRingJoke(const CGameSprite& creature);
    // A companion's own text reference for a kind of feedback line, by script name; -1 when it has none.
    uint32_t GetFeedback(const CString& scriptName, int32_t kind) const;

    // The campaign's own conversation panel takes the lines that the message box would show elsewhere.
    void DisplayDialogText(const CString& name, const CString& text, uint32_t nameColor, uint32_t textColor,
                           int32_t marker, bool opening);
    // A heading line of the menus' texts.
    static CString MakeHeader(const CString& text);

    // ---- The character record

    // The campaign's own account of the creature's proficiencies.
    CString GenerateProficienciesString(const CGameSprite& creature) const;
    // The picture of an alignment among the record's; 0 for one that has none.
    uint32_t GetAlignmentFrame(uint8_t alignment) const;
    // A companion's biography by script name; -1 for anybody else.
    uint32_t GetBiography(const CGameSprite& creature) const;
    // The race's name by script name, from the campaign's table of its characters.
    int32_t GetRaceText(const CGameSprite& creature) const;
    // Adds "factions" to the record on top of the Lua stack.
    void PushFactionInfo(const CGameSprite& creature) const;
    // The picture and the description of a faction; both are left as they are for a code that has none.
    static int32_t GetFactionInfo(int32_t code, int32_t& frame, uint32_t& description);

    // ---- Areas

    void AreaFirstAIUpdate(CGameArea* area);
    // Whether the creature stands where a thief's hiding is helped by the dark.
    bool IsSpriteInDark(const CGameSprite& creature) const;
    // Decides a party's way out through a travel region: LEAVE_AREA_GO_ON lets it go on, with the destination, the
    // entrance, the gathering flags and the autosave as they are left here; any other answer is the action's result.
    static constexpr int16_t LEAVE_AREA_GO_ON = 2;
    int16_t OstravelleLeaveAreaName(CGameSprite& creature, int16_t actionTicks, const CResRef& currentArea,
                                    CPoint movePosition, CResRef& destination, CString& entrance,
                                    const CString& triggerName, uint32_t& gather, bool& autosave);
    // Whether the region of that script name leads onto the world map from the area.
    static bool IsWorldMapTrigger(const CResRef& area, std::string_view trigger);
    // The first door of the visible area, among those placed in it, that speaks that dialogue; null for none.
    static CGameObject* FindDoorByDialogFile(const CResRef& dialog);

    // ---- The game's beginning and end

    void Init();
    // True when the campaign ends the game in its own way, with the death panel that must be answered.
    bool HandleGameOverConditions();
    // The debug keys' shortcuts through the story.
    void Cheat_GiveAllSpells();
    void Cheat_SpawnAndJoinAllPartyMembers();
    void PlayEndCredits();
    bool IsInZevezuz(const CGameObject* object);
    bool IsInVizado(const CGameObject* object);
    bool IsInNegativeMaterialPlane(const CGameObject* object);
    // The sound of a blow of that damage type on the creature.
    void EffectDamageDecodeHitSound(uint32_t damageType, CGameSprite& creature);
    bool IsMortuary(const CResRef& area);
    // Takes the area map away, for a spell that takes over the screen.
    void DisableMap();

    // ---- The spell scenes' freeze

    // Nonzero `value`: the area holds still but for the owner, without the interface and, with `pauseMusic`, without
    // music; not while a cut-scene runs or the game is frozen already. Zero: only while frozen, and by the owner or
    // with none; music that the freeze paused plays again.
    void SetGameFreeze(CGameArea* area, int32_t value, bool pauseMusic, int32_t ownerId);

    // What a frozen object was doing, to take up again.
    struct FREEZE_LIST {
        CAIAction action;
        uint32_t savedFlags = 0;  // a creature's file flags
        int32_t objectId = -1;
    };
    // A creature's file flags carry it while it stands frozen.
    static constexpr uint32_t FLAG_FROZEN = 0x80000000;

    int32_t m_bGameFrozen = 0;  // the freeze call's value
    int32_t m_freezeOwnerId = -1;
    std::vector<FREEZE_LIST> m_freezeList;  // in the order of freezing
    int32_t m_bFreezeInForce = 0;
    // The patience missile turns a freeze into a pick of its target.
    int32_t m_bPatienceMissileActive = 0;
    // So that a forced unfreeze, which does not ask for it, still plays the music again.
    bool m_bFreezePausedMusic = false;

    // ---- Projectiles

    // The trap projectile types, whose arrival rolls to hit.
    static bool IsProjectileTypeTrap(uint16_t type);
    // A spell's roll to hit the target, by a creature or anything else. A THAC0 of -127 is the creature's own, or for
    // anything else the traps'. `critical` becomes 1 on a critical hit and 0 where one is ruled out, and is left as it
    // was otherwise. With `feedback` a creature tells the roll. The form by ids misses for an id that does not resolve.
    bool ProjectileRollToHit(CProjectileBAM* projectile, CGameObject* attacker, CGameSprite* target, int32_t& critical,
                             int32_t bonus, int8_t thac0, int32_t feedback);
    bool ProjectileRollToHit(CProjectileBAM* projectile, int32_t attackerId, int32_t targetId, int32_t& critical,
                             int32_t bonus, int8_t thac0, int32_t feedback);
    bool DoesTrapHitTarget(CProjectileBAM* trap, int32_t casterId, int32_t targetId);
    // A projectile's target check of that kind against the value; false for no creature or an unknown kind.
    bool IsProjectileTargetAffected(int32_t kind, CGameSprite* creature, int32_t value) const;
    // Raises the hit trigger on the target, for the caster.
    void SendHitTrigger(int32_t casterId, int32_t targetId, uint16_t unused);

    // ---- The action bar

    bool IsThief(const CGameSprite* creature) const;
    // The caster's next shot of its readied spell of several shots at the creature; false when the spell is none of
    // them, or the caster no party member.
    bool MultiFireSpell(CGameSprite* target, int32_t casterId);
    // Chooses the action bar's toolbar for the selection.
    void SelectToolbar();
    // Whether the spell toolbar has anything to offer the leader.
    bool SpellContextClickable();
    bool SpecialAbilitiesContextClickable();
    // Fills the twelve types of the special toolbar; the number of slots filled.
    int SetButtonArraySpecials(int32_t* slotTypes);
    void UpdateSpecialButton(CZorButtonSettings* settings, int slot, const CString& tooltip);
    // What an inventory button of the creature shows while it holds nothing.
    CString GetInventoryPlaceholder(CGameSprite* creature, int32_t buttonId);
    // What a party member says on the inventory screen.
    static CResRef GetInventoryVOSoundResRef(CharacterId id);
    // A remark of one member when an item is refused, for some items only.
    static void LetZodezBeCreepy(int16_t portrait, const CItem* item);
    void OnSpecialButtonClick(CZorButtonSettings* settings, int slot);
    void OnSpecialButtonRClick(CZorButtonSettings* settings, int slot);

    static constexpr int SPECIAL_BUTTONS = 12;
    // What each slot of the special toolbar stands for, as the last SetButtonArraySpecials left it.
    std::array<CButtonData, SPECIAL_BUTTONS> m_specialButtons;

    // ---- Angles, by whole degrees, for the spell projectiles that place their parts around a circle. The factor
    // of the degree is the one they were tuned with, a shade off pi / 180.

    static constexpr int DEGREES = 360;
    static constexpr double RADIANS_PER_DEGREE = 0.017453292519444445;
    std::array<double, DEGREES> m_sinTable{};
    std::array<double, DEGREES> m_sinTableScaled{};  // three quarters, for the view's foreshortened ground
    std::array<double, DEGREES> m_cosTable{};
    std::array<double, DEGREES> m_cosTableScaled{};
};

extern COstravelle* g_OVK;
