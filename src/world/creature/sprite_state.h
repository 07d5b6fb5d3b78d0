// The plain state of a creature, by topic. CGameSprite holds one of each.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "res/res_ref.h"
#include "res/tlk_override.h"
#include "sound/sound.h"
#include "video/cell.h"
#include "video/palette.h"
#include "world/creature/color_lists.h"
#include "world/creature/creature_records.h"
#include "world/dialog/dialog_sprite.h"
#include "world/effects/immunity_lists.h"
#include "world/objects/object_id.h"
#include "world/rules/button_data.h"

class CSearchRequest;
class CSpell;

// How the creature was placed, as an area's actor record has it.
struct SpritePlacement {
    static constexpr uint32_t NEVER = UINT32_MAX;
    static constexpr uint32_t ALL_HOURS = UINT32_MAX;
    static constexpr uint16_t SPAWNED = 1;

    uint16_t m_areaFlag = 0;         // the area counts those that are SPAWNED
    uint32_t m_removalTime = NEVER;  // the game time after which it leaves, once unseen
    uint16_t m_randomWalkLimit = 0;  // from the start point; 0 is no limit
    uint16_t m_moveLimit = 0;
    uint32_t m_dwSchedule = ALL_HOURS;
    // Where it was placed: its area record's destination, or its spawn point. It is the first home point.
    CPoint m_startPoint = {-1, -1};
    // The centre of its strolls and where a long rest takes it back to; the end of each finished walk moves it, and
    // the area record keeps it. (-1, -1) is none.
    CPoint m_homePoint = {-1, -1};
};

// Whether the creature takes part in the world.
struct SpritePresence {
    // Present by the hour: the creature's data names it m_bScheduled, its update and its states m_bActive.
    bool m_bActive = true;
    bool m_bActiveAI = true;
    bool m_bActiveImprisonment = true;  // free, that is
    // Shown: the renderable message, a spell scene and an area's spawn description clear it. The creature's data call
    // this one m_bActive as well; here that name is the hour's.
    bool m_bRenderable = true;
    bool m_bGlobal = false;  // kept with the game, not with an area
    bool m_bSelected = false;

    bool m_bMoveToFront = false;
    bool m_bMoveToBack = false;
    bool m_bHoldList = false;  // it stays in the draw list it is in, awake or asleep
    bool m_bRemoveRequest = false;
    bool m_bEscapingArea = false;
    bool m_bDeleteOnRemove = true;  // clear while it only passes from one area to another
    CResRef m_savedAreaName;        // of the area it was last placed in

    // What the area has counted it among.
    bool m_bCountedInfravision = false;
    bool m_bCountedSeen = false;
    uint8_t m_nLastPartyHere = 0;
};

// The pacing of the update and of the AI step.
struct SpriteUpdate {
    uint8_t m_nUpdatePhase = 0;  // of three; a full update runs in phase 0
    bool firstUpdate = true;
    bool m_bCheckVisibleNow = false;
    bool m_bPausedVisibleChecked = false;
    bool forceVisibilityRefresh = false;  // look around anew even without having moved

    bool firstAIStepDone = false;
    uint32_t lastingEffectsTick = UINT32_MAX;  // of the game clock, when poison and its kind last counted a tick
    int16_t readyPause = 0;
    int16_t commandPause = 0;
    int32_t m_unselectableTime = 0;    // ticks; it counts down while the game clock runs
    uint32_t m_unselectableFlags = 0;  // what the make-unselectable effect forbids, and shows
    int32_t m_nBounceTimer = 0;
    int32_t contingencyCountdown = 0;  // ticks until its contingencies are tested again
    bool scriptPassSinceAction = false;

    bool cutSceneOverrideDone = false;
    bool specialState = false;
    bool berserkActive = false;
    bool berserkFromMorale = false;
    bool moraleFailure = false;
    int32_t moraleAILevel = 3;  // how readily it gives way, from panic (1) to cocky (5)

    int32_t m_nActionLock = 0;         // not 0 while its own decisions, and its morale, are held
    int32_t m_nWeaponExpiryTimer = 0;  // ticks left of the weapons it has summoned
    int32_t m_nOverheadTextId = NO_OBJECT;
    int32_t m_nConjureRepetitions = 0;  // of the spell being conjured, as the spell actions count them
    bool m_spellDisrupted = false;      // set by the blows and sleep it takes, cleared after each action step
};

// The rebuilding of the statistics from the file and the effects.
struct SpriteRebuild {
    bool m_bEffectsChanged = true;  // at the next chance, not only once a second
    int16_t pendingReruns = 0;
    bool m_bRebuildEffects = false;
    bool m_bMoveEffectsPending = false;
    bool underConstruction = false;
    bool m_bUnmarshalling = false;  // while the creature is being read from its file
    bool rebuiltOnce = false;
    bool heldByTimeStop = false;
    bool m_bStatsChanged = false;

    uint32_t lastRegenerationTime = 0;
    uint32_t lastCarriedWeight = 0;
    bool levelUpNoted = false;
    bool handlingEffects = false;       // HandleEffects is running
    uint32_t soberedHour = UINT32_MAX;  // of the AI steps, in which the drink last wore off

    // What the figure has been given, and must be rid of when the cause has gone.
    bool m_bReloadColorRanges = false;
    bool m_bClearColorEffects = false;
    bool m_bSendColorReset = false;  // the other players must be told to drop theirs
    bool m_bRestoreAnimation = false;

    // As they were after the last rebuild, to tell what the next one changes.
    struct Snapshot {
        int16_t moveScale = 0;
        uint32_t generalState = 0;
        std::array<CCreatureFileMemorizedSpellLevel, 9> mageLevels;
        std::array<CCreatureFileMemorizedSpellLevel, 7> priestLevels;
    } snapshot;
};

// What makes up each hand's to-hit and damage bonus, as the combat log shows it.
struct SpriteCombatTexts {
    CString mainToHit;
    CString mainDamage;
    CString offHandToHit;
    CString offHandDamage;
};

// Where the regions last saw it, so that each notices it only once a visit.
struct SpriteRegions {
    CPoint entryPoint = {-1, -1};
    CPoint trapPoint = {-1, -1};
    int32_t regionId = NO_OBJECT;
};

// Keeping a place beside a leader, and the leader's paths that a follower has still to walk.
struct SpriteFormation {
    CPoint destination = {-1, -1};  // the place it last asked a way to; -1 when none
    bool requested = false;         // that way has been asked for
    uint16_t ticks = 0;             // it asks again on every eighth
    // Oldest first, each as the leader was given it.
    std::deque<std::vector<int32_t>> storedPaths;
};

// What the AI step keeps between its ticks, beside the pacing of SpriteUpdate.
struct SpriteAIStep {
    bool cursorItemHandedBack = false;  // the item kept from the pointer has gone back to it
    bool twitchWhenDead = true;         // cleared for good once its animation has no twitch to show
    int32_t deathCountdown = 0;
    int16_t m_damageCryDelay = 0;
    bool instantInCutScene = false;  // in cut-scene mode every action of it counts as instant
    bool sampledEveryFrame = false;  // the crowd limiter looks at it every frame, not every other
    uint8_t partyOrderBits = 0;      // any of the low three bits makes its scripts answer the player's orders at once
    int32_t randomValue = 0;         // drawn once a step, for the step's choices
    // This step's script pass ran instant actions to their end, and the action behind them waits for the next step.
    bool passRanInstants = false;
    // Cut-scenes walk at their own pace; the creature's own is kept meanwhile.
    int16_t savedMoveScale = 0;
    bool cutSceneSpeedApplied = false;
    // A puppet's master shows that it has one.
    bool puppetMarker = false;
    bool puppetVisualShown = false;
};

struct SpriteMovement {
    // Search-map cells, the first being the one it stood in.
    std::vector<int32_t> path;
    int16_t nextPathIndex = 0;
    CPoint waypoint;
    CPoint destination{-1, -1};  // negative while it has nowhere to go
    // The exact position, in 1/1024 of a unit of walking space, where y is stretched by 4/3 to make the cells square.
    int32_t m_fineX = 0;
    int32_t m_fineY = 0;
    bool noTarget = false;        // the last search found no way
    int16_t forcedMoveScale = 0;  // not 0 while an effect sets its pace
    bool m_bWalkBackwards = false;
    bool m_bWalkBackwards2 = false;
    bool positionChanged = false;
    bool m_bMotionAllowed = true;  // the per-frame update moves it
    CPoint m_stepExact;            // added each movement update, in 1/1024 pixel with y counted 4/3
    // A flight is under way while its progress is below its length.
    double m_flightLength = 0.0;
    double m_flightProgress = 1.0;

    bool leadsGroup = false;
    bool following = false;  // the one ahead in line has its path, and this one may set off after it
    int32_t groupParameter = 0;
    int32_t waitingFollowerId = NO_OBJECT;
    int32_t travelRegionId = NO_OBJECT;

    std::shared_ptr<CSearchRequest> request;  // waiting for the path search, or answered by it

    // The footprint on the search map.
    bool m_bOnSearchMap = false;
    bool m_bSearchMapReadd = false;
    bool m_bBumpable = false;      // counted there among the moving, not the standing
    uint8_t m_nBumpCountdown = 0;  // not 0 while it is being pushed aside
    CPoint m_bumpCell = {-1, -1};
    int32_t m_nWalkBumpCount = 0;
    bool bumping = false;  // its own push is under way, so that nobody it pushes pushes it back

    // Updates walked since the walking sound started, and which of the two footstep sounds is current.
    int32_t footstepCount = 0;
    uint8_t footstepIndex = 0;
};

// What the walking actions keep between their updates, beside the path they ask for.
struct SpriteWalkActions {
    int32_t rePathTimer = 0;       // updates of a point walk since it last asked anew
    int32_t pointRetries = 0;      // of a walk that another action makes on its way, each after a walk that ended short
    uint16_t rePathCounter = 0;    // an object walk asks only when it is a multiple of the pause
    bool requestIssued = false;    // for the object walk's goal
    int32_t otherAreaUpdates = 0;  // spent after a target in another area
};

// A glide, straight or along an arc, that needs no path.
struct SpriteFlight {
    int16_t radius = 0;       // of the arc, or the length of a straight flight, in pixels
    int8_t turn = 0;          // FLY_LEFT, FLY_RIGHT, or 0 straight ahead
    double startAngle = 0.0;  // where on the circle it starts, in radians
    CPoint origin;            // the circle's centre, or where a straight flight starts
};

struct SpritePose {
    int16_t m_nSequence = -1;
    int16_t m_nDirection = 0;  // 0 to 15
    int16_t m_nDesiredDirection = 0;
    bool m_bAnimationRunning = true;
    bool m_bNotEffectAnimation = true;
    bool m_bDamageSequenceDone = false;
    uint8_t m_nTwitchCount = 0;

    // The facing turns towards the desired direction by this, every update.
    int16_t m_nTurnStepSign = 1;
    int16_t m_nTurnSpeed = 0;  // 4 right after a half turn
    CPoint m_posLastStep;      // where the blur draws its trailing copies from

    // The animation's own sound for the occasion is waiting to be played.
    bool m_bBattleCryPending = false;
    bool m_bSelectionSoundPending = false;

    // A body thrown into the air.
    int32_t m_nFallVelocity = 0;
    uint8_t m_nFallBounces = 3;
    bool m_applyGravity = true;  // a body in the air falls; a stone one stays where it is
};

struct SpriteHighlight {
    bool m_bHoverHighlight = false;
    int16_t m_nPortraitFlash = 0;
    int16_t m_nColorCycle = 0;  // updates left of the pulsing colour
    uint32_t m_rgbCycle = 0;
    bool m_bDeathFlashPending = false;
    int32_t m_nTrackingTimer = 0;
    uint32_t arrowColor = 0x1E1EFF;
    int32_t m_nVisualEffectId = NO_OBJECT;

    // Being hurt reddens the portrait for a moment.
    bool m_bDamageFlash = false;
    uint16_t m_nDamageFlash = 0;

    // A body is drawn in the area's tint where it lies, and its death's visuals settle for a while.
    bool areaTint = false;
    int16_t deadVisualCountdown = 0;
};

struct SpriteSounds {
    std::array<CSound, 2> m_walkSounds;  // the two feet
    CSound m_readySound;                 // loops while it stands ready
    std::array<CSound, 2> m_armorSound;
    CSound m_deathSound;
    CSound m_castingSound;      // the chant, and outside engine mode 3 the spell's own sound at release
    CSound m_secondSpellSound;  // the spell's own sound in engine mode 3
    // The lines of the sound set that are heard most, fetched once: by sound-set slot.
    std::array<STR_RES, 100> m_commonStrings;
};

// What protective, holding and hiding effects show on and around the creature. The effects set these, and the drawing
// only reads them.
struct SpriteVisuals {
    struct Cover {
        bool on = false;
        CVidCell cell;
    };

    bool blur = false;
    bool invisibility = false;  // the shimmer, for either kind
    Cover sanctuary;
    Cover minorGlobe;
    Cover shieldGlobe;
    Cover entangle;
    Cover webHold;
    Cover greasePool;
    // What the protections that bear their names have left: the counted-protection effects and, in engine mode 3,
    // the campaign's attached pictures set them, the drawing shows them and a blow wears them down.
    uint8_t m_painMirrorCount = 0;
    bool m_guardianMantle = false;
    int16_t m_armorPoints = 0;
    int16_t m_cloakOfWarding = 0;  // points of harm still turned aside
    CSound sound;                  // of the globes and the sanctuary
    bool screenTint = true;        // cleared while a screen tint passes it by
    bool casting = false;          // while a spell is being cast, which a spell's screen tint lasts for
};

// Engine mode 3: the glows that some of the campaign's spells leave round a creature. Three of them have a looping
// wave, and share one sound for it.
struct SpriteAuras {
    static constexpr int COUNT = 6;

    // Every creature's update asks whether any is on, so the answers lie together, apart from the cells.
    std::array<bool, COUNT> on{};
    std::array<CVidCell, COUNT> cells;
    CSound sound;
};

// The creature's short reaction on its own body: an impact cell drawn once, then a cover of small cells (flames,
// sparks, frost) laid over the body in columns, one column renewed every other tick.
struct SpriteEffectState {
    CVidCell impact;
    CVidPalette impactPalette;
    uint32_t impactFlags = 0;
    uint8_t impactPriority = 0;  // the running blood's kind
    bool keepShowing = false;    // the impact cell is drawn even after its last frame

    CVidCell cover;
    CVidPalette coverPalette;
    uint32_t coverFlags = 0;
    uint8_t coverSequences = 0;  // to choose from
    bool coverIsFlames = false;
    uint8_t coverFrames = 1;  // the number of columns
    int8_t coverBase = 0;     // a column holds up to base + random - 1 cells
    uint8_t coverRandom = 1;
    std::vector<int16_t> coverSlots;  // sequence in the high byte, frame in the low, -1 for none; column by column
    std::vector<CPoint> coverOffsets;

    uint8_t m_nSpriteEffect = 0;  // updates left to run; 0 is none
    bool portalSound = false;

    // The figure's picture and its foot point when the effect began, and when the cover last spilled out of it.
    CRect rect;
    CPoint reference;
    CRect particleBox;
    CPoint anchor;
    uint8_t placement = 0;  // how the cover's surface stands: 0 within the box, 1 hanging below it, 2 clipped
};

struct SpriteTalk {
    CResRef m_dialog;
    CResRef m_joinDialog;  // the conversation the rule tables give a companion for its time in the party
    CResRef m_interactionDialog;
    CGameDialogSprite m_dialogHolder;  // each loads its own dialogue when a conversation needs it
    CGameDialogSprite m_interactionDialogHolder;
    int32_t m_nDialogWait = 0;  // above 0 while a conversation waits for the creature
    int32_t m_nDialogWaitId = NO_OBJECT;
    uint8_t remoteStartState = 0;  // how far another player's machine has got in starting one for it: DIALOG_WAITING_
    bool m_bAllowDialogInterrupt = true;
    bool inDialog = false;
    uint8_t dialogState = 0;
    bool inStore = false;
    int32_t timesTalkedTo = 0;
    CAIObjectType lastInteractedWith = CAIObjectType::NOONE;
    int16_t happiness = 0;
    int16_t previousHappiness = 0;
    bool happinessChanged = false;
    std::array<int32_t, 22> interactions = {};
};

struct SpriteNetwork {
    bool m_bLocalControlLast = false;
    bool m_bSendSpriteUpdate = false;
    bool m_bSpriteUpdateHold = false;
    int32_t m_nSpriteUpdateDelay = 0;
    bool repeatFullUpdate = false;  // every periodic update is a full one

    // What the other players were last sent of these lists: they are sent again when they differ.
    CColorRanges sentColorRanges;
    CColorEffects sentColorEffects;
    CImmunitiesWeapon sentWeaponImmunities;
};

// What the feedback lines keep between calls.
struct SpriteFeedback {
    // A line about carrying too much is shown once an action and a round.
    struct TooHeavy {
        bool shown = false;     // cleared when the action changes
        int32_t countdown = 0;  // ticks
    };
    TooHeavy slowed;
    TooHeavy stopped;
    int32_t m_nHideCooldown = 0;  // ticks during which it cannot hide again; the action bar is told when it runs out
};

// Hiding in shadows, as the hide action and the stealth state's round checks keep it.
struct SpriteStealth {
    bool hidden = false;       // since the last check that succeeded
    uint32_t modalRounds = 0;  // round ticks since the last hide action; every third checks the hiding
};

// A line of feedback that waits for a conversation to end.
struct CFeedbackEntry {
    uint32_t id = 0;
    std::array<int32_t, 5> values = {};
    CString text;
};

// What the other players were last told of the creature. An update sends only what differs from it.
struct CGameSpriteLastUpdate {
    enum Group : uint16_t {
        CGAMESPRITE_UPDATEFLAG_MOVEMENT = 0x0001,
        CGAMESPRITE_UPDATEFLAG_POSITION = 0x0002,
        CGAMESPRITE_UPDATEFLAG_GAMESTATE = 0x0004,
        CGAMESPRITE_UPDATEFLAG_HITPOINTS = 0x0008,
        CGAMESPRITE_UPDATEFLAG_ARMORCLASS = 0x0010,
        CGAMESPRITE_UPDATEFLAG_PORTRAITICONS = 0x0020,
        CGAMESPRITE_UPDATEFLAG_AISTATE = 0x0040,
        CGAMESPRITE_UPDATEFLAG_INFREQUENT = 0x0080,
        CGAMESPRITE_UPDATEFLAG_SEQUENCE = 0x0100,
        CGAMESPRITE_UPDATEFLAG_FACING = 0x0200,
        CGAMESPRITE_UPDATEFLAG_AREA = 0x0400,
        CGAMESPRITE_UPDATEFLAG_ALL_FLAGS = 0xFFFF,
    };
    // The places in `states`.
    enum State { SUMMON_DISABLE, DO_NOT_JUMP, SANCTUARY, DISABLE_CIRCLE, HELD, IMPRISONMENT };

    std::vector<int32_t> path;
    int16_t pathPosition = 0;
    CPoint destination;
    uint8_t moveScale = 0;
    int16_t sequence = 0;
    CPoint position;
    int16_t direction = 0;
    uint32_t generalState = 0;
    int16_t hitPoints = 0;
    int16_t maxHitPoints = 0;
    std::array<int16_t, 5> armorClass = {};
    std::vector<int32_t> icons;
    std::array<uint8_t, 5> selector = {};
    CResRef areaName;
    bool levelUpNotice = false;
    int32_t hpBonus = 0;
    std::array<uint8_t, 6> states = {};
    bool fullUpdate = false;

    void Initialize(bool sendEverything) { *this = {.fullUpdate = sendEverything}; }
};

// The quick buttons.
struct CGameSaveCharacter {
    std::array<CButtonData, 4> quickWeapons;
    std::array<CButtonData, 3> quickSpells;
    std::array<CButtonData, 5> quickItems;
};

// The action bar's side of the creature: the use being readied, and what the weapon button shows.
struct SpriteQuickUse {
    // A player's order holds the scripts off for this many updates.
    static constexpr int16_t ORDER_COUNTDOWN = 75;

    CButtonData current;  // its target type and count decide what the pointer asks for
    std::vector<CButtonData> m_internalList;
    bool m_bPlayerCharacter = false;  // made in character creation, or imported
    int16_t orderCountdown = 0;
    int32_t groupTriggerId = -1;
    // All the targets that the player picked for the last order, its own target last; the cast or the use takes the
    // others too, and empties these.
    std::vector<int32_t> furtherTargets;
    std::vector<CPoint> furtherTargetPoints;
    // Set while they wait for their order to begin: the action it cuts short neither takes them nor forgets them.
    bool furtherTargetsAwaitOrder = false;
};

// What the weapon choice keeps between updates.
struct SpriteArmament {
    int32_t expiryCountdown = 0;  // updates until the worn items are next checked for their time being over
    bool levelUpPanel = false;    // from the start of a level-up until its spell steps are done with
    bool invulnerable = false;    // engine mode 3: the creature file says so
};

// How the creature stands in its area, beyond the draw list: what it asked of the lists while it had no place in one,
// where it was drawn, and what the fog of war last saw of it.
struct SpriteMembership {
    bool m_bClearAIOnRemove = false;  // it left by a script's order, and forgets what it was doing
    // Moves between the upright and the lying list, asked for while it had no place in either.
    int16_t m_nPendingFront = 0;
    int16_t m_nPendingBack = 0;
    CPoint m_lastPos = {-1, -1};  // where it was last drawn, and before that
    CPoint m_prevPos = {-1, -1};

    // The fog of war's last look from it.
    CPoint m_visionPoint = {-1, -1};
    bool m_bVisionSeeing = false;
};

// What the level-up screen keeps between its visits, and forgets when a file is read.
struct SpriteLevelUp {
    // The hit points that the last level-up rolled, cached by the three levels that it led to.
    static constexpr int HIT_POINT_GAIN = 3;
    std::array<int32_t, 4> previousValues = {-1, -1, -1, -1};
    // Engine mode 3: the constitution hit-point bonus granted so far.
    int32_t conHitPointBonus = 0;
    // The spells still to be chosen at each spell level, from the first, when a level-up's choice was cut short.
    std::array<uint8_t, 10> pendingSpellChoices = {};
};

// Engine mode 3: the large portrait, which blinks and fidgets.
struct SpriteAnimatedPortrait {
    CVidCell cell;
    int16_t blinkCountdown = 0;
    int16_t fidgetCountdown = 0;  // below 0 while a fidget plays
};

// What the current action keeps beside the action record, and what the creature remembers of the actions before it.
struct SpriteActionState {
    static constexpr int16_t ROUND_RESTING = -1;

    int32_t idleTicks = 0;  // spent with nothing to do
    // Ticks of the attack or cast under way, up to a round; it then rests.
    int16_t roundTicks = ROUND_RESTING;
    bool roundInProgress = false;  // the round goes on past its length until its blow or cast lands
    bool roundStarted = false;
    int16_t startDelay = 0;   // drawn for each new action, shorter for the lucky
    int16_t recoilTicks = 0;  // of the recoil under way
    int16_t lastNonAttackAction = 0;
    std::array<int16_t, 3> lastTargets = {-1, -1, -1};  // forgotten when the creature falls idle
    CPoint targetPoint = {-1, -1};                      // what the selection marker shows; -1 when none
    int16_t chaseTicks = 0;                             // an attack's steps after a target out of sight
    int32_t noAreaTicks = 0;                            // an attack's steps while the creature is in no area
    int16_t flightTicks = 0;        // spent running away; only a flight that ends by its time starts it again
    int16_t announcedAction = 0;    // as the other players were last told
    std::unique_ptr<CSpell> spell;  // of the action, while it needs it
    // Of the spell that a forced cast is casting: the ability's casting time, for the display, and its number, for the
    // campaign's rules.
    int16_t castingTime = 0;
    int32_t castingSpellNumber = 0;
    int16_t castingLevel = 0;   // fixed when the casting began
    bool stanceLocked = false;  // the idle stance is not chosen for it
    uint8_t readyGlow = 0;      // ticks of the glow after a long pause before acting
    // Where the saving action put it, and how it faced.
    CPoint savedLocation = {-1, -1};
    int16_t savedFacing = 0;
    // A sequence that an action plays to its end, whatever else would take over.
    bool sequenceForced = false;
    int16_t forcedSequence = -1;
};

// The attack round of the weapon swing: the frame it has reached, and how the next strike is to go.
struct SpriteSwing {
    static constexpr int16_t NO_ROUND = -2;
    static constexpr int16_t ROUND_STARTS = -1;  // on the next swing

    int16_t frame = NO_ROUND;
    int16_t speed = 0;             // 0 to 10, drawn at the start of the round
    bool strikeCounts = false;     // the next strike is a real one
    bool offHand = false;          // and it is made with the second weapon
    bool busy = false;             // a swing or a shot is under way, and reaches a cell further
    int32_t halfAttackRounds = 0;  // rounds that reached the half attack of a fractional count
};

// What the events it has lived through leave behind, for the next ones and for its scripts.
struct SpriteReactions {
    // What its wounds are measured against: the hit points it had when its hurt last cost it heart, raised again by
    // every rebuild to what it has. Unhurt, it has lost none yet.
    int32_t previousHitPoints = INT16_MAX;
    int32_t storedTriggerValue = 0;  // the first integer of the last trigger that hands one over
};

// Its journeys between areas.
struct SpriteTravel {
    bool luaExitPending = false;       // the host moves it, and it waits to find its destination loaded
    int32_t transitionId = NO_OBJECT;  // the travel region it last made for
    // The scripted exit that its familiars have been sent on: once for each, however long it waits.
    bool familiarsSent = false;
};
