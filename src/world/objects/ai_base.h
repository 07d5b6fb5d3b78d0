// The base of every object that runs scripts: its script slots, its queue of actions, the triggers that wait for its
// next script pass, its timers, and the objects it last had to do with.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "sound/sound.h"
#include "world/objects/game_object.h"
#include "world/script/action.h"
#include "world/script/trigger.h"

class CAIResponse;
class CAIScript;
class CGameEffect;
class CItem;
class CGameArea;
class CGameContainer;
class CGameDoor;
class CGameSpawning;
class CGameSprite;
class CGameStatic;
class CGameTiledObject;
class CGameTrigger;
class CSpell;
struct CVariable;
struct CWildSurge;

// What scripts reach through LastAttackerOf() and its kin.
struct LastObjects {
    CAIObjectType m_lAttacker = CAIObjectType::NOONE;
    CAIObjectType m_lOrderedBy = CAIObjectType::NOONE;
    CAIObjectType m_lProtectedBy = CAIObjectType::NOONE;
    CAIObjectType m_lProtecting = CAIObjectType::NOONE;
    CAIObjectType m_lTargetedBy = CAIObjectType::NOONE;
    CAIObjectType m_lHitter = CAIObjectType::NOONE;
    CAIObjectType m_lHelpCaller = CAIObjectType::NOONE;
    CAIObjectType m_lTrigger = CAIObjectType::NOONE;
    CAIObjectType m_lSeen = CAIObjectType::NOONE;
    CAIObjectType m_lTalkedTo = CAIObjectType::NOONE;
    CAIObjectType m_lHeard = CAIObjectType::NOONE;
    CAIObjectType m_lSummoner = CAIObjectType::NOONE;
    CAIObjectType m_lKilled = CAIObjectType::NOONE;
};

struct ScriptTimer {
    int32_t seconds = 0;
    int32_t id = 0;
};

class CGameAIBase : public CGameObject {
public:
    // A script's level is also its slot. There is no level 3, and only an area's script holder has an area script.
    enum ScriptLevel : int16_t {
        SCRIPT_LEVEL_OVERRIDE = 0,
        SCRIPT_LEVEL_AREA = 1,
        SCRIPT_LEVEL_SPECIFICS = 2,
        SCRIPT_LEVEL_CLASS = 4,
        SCRIPT_LEVEL_RACE = 5,
        SCRIPT_LEVEL_GENERAL = 6,
        SCRIPT_LEVEL_DEFAULT = 7,
        SCRIPT_LEVEL_OWN_AREA = 8,
        SCRIPT_LEVEL_COUNT
    };

    // What one step of an action answers.
    static constexpr int16_t ACTION_STOPPED = -3;
    static constexpr int16_t ACTION_ERROR = -2;
    static constexpr int16_t ACTION_DONE = -1;
    static constexpr int16_t ACTION_NORMAL = 0;
    static constexpr int16_t ACTION_INTERRUPTABLE = 1;
    static constexpr int16_t ACTION_NO_ACTION = 2;

    static constexpr uint8_t EFFECT_LIST_TIMED = 1;
    static constexpr uint8_t EFFECT_LIST_EQUIPED = 2;

    static constexpr int MAX_ALERT_PERIOD = 5;
    static constexpr int MAX_NONALERT_PERIOD = 15;
    static constexpr int NEW_REACTION = 900;
    static constexpr int REACTION_RATE = 16;
    static constexpr int REACTION_ROLL_DIE_SIZE = 10;
    static constexpr int BLIND_RANGE = 3;
    static constexpr int MAX_WISH_ENTRIES = 50;

    // The names of the variables that count deaths are made with these.
    static constexpr const char* GlobalDeathVarPrefix = "KILL_";
    static constexpr const char* ScriptNameDeathSuffix = "_DEAD";
    static constexpr const char* DEAD_KAPUTZ_GLOBAL_SUFFIX = "_Dead_Kaputz";

    static bool IsKind(uint8_t type) { return (type & TYPE_AIBASE) != 0; }

    explicit CGameAIBase(uint8_t type = TYPE_AIBASE);
    ~CGameAIBase() override;

    // ---- Life

    // A scriptable object that leaves its area ceases to exist; only the game's own script holder lives on.
    void RemoveFromArea() override;
    bool CompressTime(uint32_t ticks) override;
    virtual void ClearAI(bool setSequence);

    // ---- Scripts and timers

    virtual void SetScript(int16_t level, std::unique_ptr<CAIScript> script);
    // An empty name empties the slot.
    void LoadScript(int16_t level, const CResRef& name);
    // One turn: timers and scripts when they are due, then the current action and the instant ones behind it.
    virtual void ProcessAI();
    // Evaluates the scripts now, whatever the pacing says, and queues what they answer.
    virtual void ProcessPendingTriggers(bool overrideOnly);
    void CheckTimers(uint32_t seconds);

    // ---- Actions

    // AddAction puts at the head of the queue, InsertAction at its tail.
    virtual void AddAction(const CAIAction& action);
    virtual void InsertAction(const CAIAction& action);
    // With `ignoreSame`, the response that is running already is left to run.
    void InsertResponse(const CAIResponse& response, bool ignoreSame, bool clearFirst);
    // Empties the queue, but for the relayed actions if asked. The current action goes on.
    virtual void ClearActions(bool keepFlagged = false);

    bool IsIdle() const { return m_curAction.OfType(CAIAction::NO_ACTION); }
    // Takes the object's own next action off the queue, relaying those for other actors on the way.
    CAIAction GetNextAction();
    virtual void SetCurrAction(const CAIAction& action);
    void StartNextAction();

    static bool IsActionInstant(int32_t id);
    // The resource of a spell that scripts name by number: the book's prefix and the last three digits.
    static CString DecodeSpell(int32_t number);
    // The other way, for a name whose last two characters are its number within the hundred that the caller gives.
    static int32_t EncodeSpell(const CString& name, int32_t hundreds);
    // The same for the current action, but that leaving the area is never instant in a session.
    bool IsCurrentActionInstant() const;
    // Drops the current action, runs the queue's instant actions now and counts them. The others keep their order.
    int BlowThroughInstantActions();

    // One step of the current action, and the move to the next if that ends it.
    virtual void DoAction();
    // Only the step. The handlers are the rows of world/actions/action_table.h.
    virtual int16_t ExecuteAction();
    virtual void OnActionRemoval(CAIAction&) {}
    // Scrolls the view that the player sees until its corner is `topLeft`, at that speed; for everybody.
    int16_t MoveView(CPoint topLeft, int16_t speed);
    virtual void UpdateTarget(CGameObject*) {}

    // ---- Targets. Each tells UpdateTarget what it found; without a selector, the current action's target is meant.

    // Null for a creature that is switched off, or immune to this object.
    CGameObject* GetTargetShare(bool ignoreRange = false);
    CGameObject* GetTargetShare(const CAIObjectType& selector);
    // Also null for an object of another type, and for a creature beyond a blind one's reach.
    CGameObject* GetTargetShareType(uint8_t type, bool ignoreRange = false);
    CGameObject* GetTargetShareType(const CAIObjectType& selector, uint8_t type);
    // The same tests, without UpdateTarget.
    CGameObject* FindTarget(const CAIObjectType& selector, uint8_t type, bool ignoreRange = false);

    // ---- Triggers

    void SetTrigger(const CAITrigger& trigger);
    // Sets the trigger on the target on every machine, with this object as the one that caused it.
    void RaiseTriggerOn(const CGameObject& target, int16_t triggerId) const;
    virtual void ApplyTriggers();
    void ClearTriggers();
    // An object that never has a script pass takes note of a trigger, but does not keep it.
    virtual bool HasScriptPass() const { return m_nObjectType != TYPE_TILED_OBJECT; }
    // For the objects with an outline, which goes when they are ENTERED or OPENED unless their trap resets.
    virtual void HideOutlineOn(int16_t /*triggerId*/) {}
    // Tells the other players of the last objects that have changed.
    void SynchLastObjects();
    // Takes one that another player has told of, and so will not tell of it again.
    void ReceiveLastObject(int16_t triggerId, const CAIObjectType& object);

    // The tests are the rows of world/actions/trigger_table.h.
    bool EvaluateStatusTrigger(const CAITrigger& trigger) override;
    // Decodes the selector in place, and gives the creature that it names.
    CGameSprite* QuickDecode(CAIObjectType& selector);

    // ---- Variables. Each gives the record inside its table; null if there is no such table or no such name.

    CVariable* GetVariableReference(const CString& scope, const CString& name);
    // Finds "MYAREA" by its name among the loaded areas, so an area that has been unloaded gives null.
    CVariable* GetGlobalVariable(const CString& scope, const CString& name);
    CVariable* GetScriptVariableReference(const CString& fullName);

    // ---- How others see it

    // The creature's reaction to this object, at least 0.
    int32_t GetReaction(const CGameSprite& creature) const;

    // ---- Senses

    virtual int32_t GetVisualRange() const;
    virtual int32_t GetAttackRange() const;
    virtual int32_t GetHelpRange() const;
    virtual bool GetCanSeeInvisible() const { return true; }
    virtual const TerrainTable& GetTerrainTable() const { return DEFAULT_TERRAIN_TABLE; }
    virtual const TerrainTable& GetVisibleTerrainTable() const { return DEFAULT_VISIBLE_TERRAIN_TABLE; }
    virtual CRect GetBounding() const { return {m_pos.x, m_pos.y, m_pos.x, m_pos.y}; }

    // ---- Items

    // Puts the item, and count - 1 copies, among the object's own: a party member's or a creature's pack, a
    // container, or, for a familiar, its master's pack. True when the item itself was stored. What finds no room falls
    // to the ground with `dropWhenFull` (an object that holds nothing does away with it), and otherwise stays with the
    // caller. `direct` only fills the slot; `feedback` tells the player that a creature outside the party got it.
    bool PlaceItem(std::unique_ptr<CItem>& item, bool direct, bool dropWhenFull, uint32_t count, bool feedback);
    // The same for what a script takes from the party, which never comes back: no room drops it at the taker's feet,
    // and a taker that is neither creature nor container does away with it. Nobody else is told.
    static bool PlaceTakenItem(CGameAIBase& taker, std::unique_ptr<CItem> item, uint32_t count, bool feedback);
    // ---- Items and spells

    // In a member's own slots or in a bag that it carries.
    static bool PartyHasItem(const CResRef& item);
    // From the first member that has it: out of its own slots, or else out of its bags.
    bool SubtractPartyItemUse(const CResRef& item, int32_t uses, int32_t ability);
    // The action: the first member that carries the item of the first string has it made the second.
    int16_t TransformPartyItem();
    // False for a spell meant for the living that would be cast on the dead, and for a spell with no ability.
    static bool CheckAppropriateTarget(const CSpell& spell, const CGameObject* target, const CString& spellName);
    // At once, and without a wild surge, as an effect casts: reported, but without the casting effects.
    int FireSpellPoint(const CResRef& spell, CPoint target);
    int FireSpell(const CResRef& spell, CGameAIBase* target);
    // At once, without casting time. With `checkRange`, a target out of the ability's range gets nothing, and a
    // creature caster says so with `outOfRangeText` unless that is -1. `feedback` reports the cast; `noGlow` leaves out
    // the casting effects, as a surge record does. ACTION_DONE, or ACTION_ERROR for no target, no ability for the
    // caster's level, or a target out of range.
    int FireSpell(const CResRef& spell, CGameObject* target, bool checkRange, uint32_t outOfRangeText,
                  const CWildSurge* surge, bool feedback, bool noGlow);
    int FireSpellPoint(const CResRef& spell, CPoint target, bool checkRange, uint32_t outOfRangeText,
                       const CWildSurge* surge, bool feedback, bool noGlow);
    // An ability of the item, at once: its projectile and its effects, at the object or the point. ACTION_DONE, or
    // ACTION_ERROR for no target or no such ability.
    int FireItem(CItem* item, int abilityIndex, CGameObject* target);
    int FireItemPoint(CItem* item, int abilityIndex, const CPoint& target);
    // Onto the ground where the object stands.
    void PutItemGround(std::unique_ptr<CItem> item);
    // The action: an item of the target's becomes another.
    int16_t TransformItem();

    // ---- Script action bodies that the base's table names (world/actions/). Each runs one step of the current
    // action and answers an ACTION_ result; a target that is missing or of the wrong kind comes as null.

    // Creatures and orders.
    int16_t CreateCreature();
    int16_t CreateCreatureObject(CGameAIBase* beside);
    int16_t CreateCreatureAtFeet(const CString& creature);
    int16_t GiveOrder(CGameAIBase* target);
    int16_t ClearAllActions();
    int16_t ChangeAIScript();
    int16_t ForceAIScript(CGameObject* target);
    int16_t SetGabber(CGameSprite* creature);
    int16_t XEquipItem(CGameSprite* creature);
    // Triggers, shouts, sounds and texts.
    int16_t SendTrigger(CGameObject* target);
    int16_t Shout();
    int16_t PlaySound();
    int16_t DisplayString(CGameAIBase* target);
    int16_t DisplayStringWait(CGameAIBase* target);
    int16_t DisplayStringPoint(CGameArea* area, uint32_t text, CPoint point);
    virtual int16_t FloatMessage();
    virtual int16_t KillFloatMessage();
    // The colour of its floating texts: its own, when one is set, else by its allegiance. `override` receives its own
    // setting, -1 for none.
    uint32_t GetTextColor(uint32_t* override) const;
    // Visual effects, started here at once and on the other machines by message.
    int16_t CreateVisualEffect();
    int16_t CreateVisualEffectObject(CGameAIBase* target);
    // The view and the player's input.
    int16_t MoveViewPoint();
    int16_t MoveViewObject(CGameObject* target);
    int16_t ClickLButtonPoint();
    int16_t ClickLButtonObject(CGameObject* target);
    int16_t ClickRButtonPoint();
    int16_t ClickRButtonObject(CGameObject* target);
    int16_t DoubleClickLButtonPoint();
    int16_t DoubleClickLButtonObject(CGameObject* target);
    int16_t DoubleClickRButtonPoint();
    int16_t DoubleClickRButtonObject(CGameObject* target);
    int16_t MoveCursorPoint();
    // The pointer's way to a point of the world, at a speed; 0 puts the view's corner there instead.
    int16_t MoveCursor(CPoint point, int16_t speed);
    // Straight at a point of the interface, without a move of the pointer.
    int16_t ClickLButton(CPoint point);
    int16_t DoubleClickLButton(CPoint point);
    int16_t ClickRButton(CPoint point);
    int16_t DoubleClickRButton(CPoint point);
    // Spells that nothing can stop; the campaign casts its own way.
    int16_t ForceSpell(CGameAIBase* target);
    int16_t ForceSpellOVK(CGameAIBase* target);
    int16_t ForceSpellPoint();
    int16_t ForceSpellPointOVK();
    // The action's spell takes hold of the creature at once, as if it had been cast on it.
    int16_t ApplySpell(CGameSprite* target);
    // Items, gold and stores.
    int16_t CreateItem();
    int16_t GiveItemCreate(CGameSprite* creature);
    int16_t DestroyItem();
    int16_t TakePartyItem();
    int16_t TakePartyItemList();
    // `fromGlobal` takes the amount from a variable.
    int16_t TakePartyGold(bool fromGlobal);
    int16_t GivePartyGold();
    int16_t GivePartyGoldGlobal();
    int16_t TakeObjectGoldGlobal(CGameAIBase* target);
    int16_t GiveObjectGoldGlobal(CGameAIBase* target);
    int16_t RemoveStoreItem();
    int16_t AddStoreItem();
    int16_t MoveContainerContents(const CString& from, const CString& to);
    int16_t ContainerEnable(CGameContainer* container);
    int16_t EnableCorpseContainer();
    // The same search over one list, which `skip` leaves alone: 1 when it changed a static or a container.
    int EnableCorpseContainerSub(const DrawList& list, const CString& name, int32_t unused, bool skip);
    // Doors, locks, traps and regions.
    int16_t OpenDoor(CGameDoor* door);
    int16_t CloseDoor(CGameDoor* door);
    int16_t Lock(CGameAIBase* target);
    int16_t Unlock(CGameAIBase* target);
    int16_t RemoveTrapsNonSprite(CGameAIBase* target);
    int16_t DetectSecretDoor(CGameDoor* door);
    int16_t AttachTransitionToDoor(CGameDoor* door);
    int16_t ChangeTileState(CGameTiledObject* object);
    int16_t TriggerActivation(CGameTrigger* region);
    int16_t SetPortalCursor(CGameTrigger* region);
    // Spawn points and statics.
    int16_t SpawnPtActivate(CGameSpawning* spawnPoint);
    int16_t SpawnPtDeactivate(CGameSpawning* spawnPoint);
    int16_t SpawnPtSpawn(CGameSpawning* spawnPoint);
    int16_t StaticStart(CGameStatic* animation, bool start);
    int16_t StaticSequence(CGameStatic* animation, int16_t sequence);
    int16_t StaticPalette(CGameStatic* animation, const CString& palette);
    // Cut-scenes: each block of the script named by the first string gives its performer a part. With
    // `checkConditions` only the blocks whose conditions hold; with `clearFirst` each performer drops all it did.
    int16_t StartCutScene(bool checkConditions, bool clearFirst);
    // The story, the screen and the party.
    int16_t IncrementChapter();
    int16_t AddExperiencePartyGlobal();
    int16_t AddXP2DA();
    int16_t AddGlobals();
    int16_t StartMovie();
    int16_t StartTextScreen();
    int16_t FadeToColor();
    int16_t FadeFromColor();
    // Area music: the song of the first integer's kind, with the second as its transition. No action leads here.
    int16_t StartMusic();
    int16_t RevealAreaOnMap();
    int16_t MultiPlayerSynch();
    int16_t ExportParty();
    // `column` counts the wish table's columns from 1.
    int16_t SetupWish(int32_t column);
    int16_t SaveLocation();
    int16_t SaveObjectLocation(CGameObject* target);
    int16_t MoveGlobal(CGameSprite* creature);
    int16_t MoveGlobalObject(CGameSprite* creature);
    int16_t TeleportParty();
    int16_t LeaveAreaLuaPanic();
    int16_t LeaveAreaLuaPanicEntry();
    int16_t DeathMatchPosition();
    // Engine mode 3.
    int16_t GenerateVodiruMaze();
    int16_t StickySinisterPoof();
    int16_t SetZorureziClass();

    // ---- Statistic changes by script (stat_changes.cpp)

    // How an amount changes a statistic; any other mode adds it.
    static constexpr int32_t STAT_MODE_SUBTRACT = 1;
    static constexpr int32_t STAT_MODE_SET = 3;

    // Changes the creature's stored statistic within its range, tells the player and rebuilds its statistics. An
    // amount with any of the bits 0xF000 is a dice code. Answers the amount as it was applied, negative when
    // subtracted, and gives the change's string reference, or -1, in `outRef`.
    int32_t ModifySpriteStat(CGameSprite* creature, int32_t stat, int32_t mode, int32_t amount, uint32_t* outRef);
    // The effects of a few spells last by the caster's level, which is this object (level_durations.cpp).
    void ApplyLevelBasedDurationMods(CGameEffect* effect, int16_t level, int32_t spellNumber);

    // ---- Effects and feedback

    // The base takes no effects, and drops them.
    virtual void AddEffect(std::unique_ptr<CGameEffect> effect, uint8_t list, bool noSave, bool resolveNow);
    // A copy to every member of the party, each by a game message.
    void ApplyEffectToParty(const CGameEffect& effect) const;
    static constexpr uint32_t AUTOPAUSE_ATTACKED = 0x2;
    static constexpr uint32_t AUTOPAUSE_HIT = 0x4;
    virtual void AutoPause(uint32_t /*reason*/) {}

    FixedString<32> m_szScriptName;
    std::array<std::unique_ptr<CAIScript>, SCRIPT_LEVEL_COUNT> m_pScripts;
    std::vector<ScriptTimer> m_timers;

    // The script pass and its pacing.
    uint32_t m_nAITick = 0;
    int32_t m_nAITickTotal = 0;  // a creature counts these by its speed, and times its rounds by them
    int32_t m_nScriptPasses = 0;
    int16_t m_nSkippedPasses = 0;
    int16_t m_nTriggerZezar = 0;  // passes that may not be skipped, after triggers have arrived
    int32_t m_nRandom = 0;
    int32_t m_nResponseChoice = -1;
    bool m_bForceScriptPass = true;
    bool m_bForceActionPick = false;
    bool m_bForceAIUpdate = false;  // the player gave an order in this tick
    bool m_bScriptsHeld = false;    // the in-cut-scene flag: it acts in a cut-scene, as its message says, until idle
    bool m_bNoInterrupt = false;
    bool m_bAIDisabled = false;

    // The actions, and the response they came from.
    std::list<CAIAction> m_queuedActions;
    CAIAction m_curAction = CAIAction::NULL_ACTION;
    uint32_t m_nActionsStarted = 0;
    int16_t m_nActionTicks = 0;
    int16_t m_nActionResult = ACTION_DONE;
    bool m_bActionFlag = false;
    bool m_bInterruptRequested = false;
    int16_t m_nCurResponse = -1;
    int16_t m_nCurBlock = -1;
    int16_t m_nCurScriptLevel = -1;

    CAITriggerList m_pendingTriggers;
    bool m_bNewTrigger = false;
    CAITrigger m_heldTrigger;
    int32_t m_nHeldTriggerState = 0;

    LastObjects m_last;
    LastObjects m_lastSent;  // what the other players have been told
    // Whom a companion turns to in a banter of the campaign's own.
    CAIObjectType m_interactingWith = CAIObjectType::NOONE;
    uint32_t m_nSynchCount = 0;
    int32_t m_nAttackStyle = 0;

    uint8_t m_nReaction = 10;
    uint8_t m_nVisualRangeCells = 14;
    int32_t m_nFloatTextId = NO_OBJECT;
    int32_t m_nTextColor = -1;  // -1: by allegiance
    CSound m_sound;
};

// The experience at which the class reaches the level `delta` levels from `level`; counting up, the levels that `xp`
// passes on the way are skipped, as far as the experience table goes.
int32_t ModifyStatGetNextLevelBase(int32_t classId, int32_t level, int32_t xp, int32_t delta);
