// The plain state of the running game, by topic. CZorGame holds one of each.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "res/res_ref.h"
#include "sound/sound.h"
#include "world/game/machine_states.h"
#include "world/objects/object_id.h"

class CGameArea;

inline constexpr int MAX_PARTY_SIZE = 6;

struct CSavedGameStoredLocation {
    CResRef area;
    int16_t x = 0;
    int16_t y = 0;

    static void Fields(auto& io, auto& self) { io(self.area, self.x, self.y); }
};

struct PartyState {
    // The members in portrait order, which the player can change, and in the slots they keep from joining on.
    std::vector<int32_t> members;
    std::array<int32_t, MAX_PARTY_SIZE> characterSlots = {NO_OBJECT, NO_OBJECT, NO_OBJECT,
                                                          NO_OBJECT, NO_OBJECT, NO_OBJECT};
    int32_t protagonistId = NO_OBJECT;  // engine mode 2 only; elsewhere the first portrait

    // Those who wait for room in a full party, and how many must go to make it.
    std::vector<int32_t> overflow;
    int16_t overflowCount = 0;

    // Creatures outside the party that take the player's orders.
    std::list<int32_t> allies;
    std::list<int32_t> familiars;
    // Creatures that belong to no area's file but are kept with the game.
    std::list<int32_t> globalCreatures;

    uint32_t gold = 0;
    int16_t reputation = 0;  // times CZorGame::REPUTATION_MULTIPLIER
    bool partyAI = true;

    int16_t formation = 0;
    std::array<int16_t, 5> quickFormations = {0, 1, 2, 3, 4};

    std::vector<CSavedGameStoredLocation> storedLocations;
    std::vector<CSavedGameStoredLocation> pocketPlaneLocations;

    // Objects that the game keeps by number for the other players; NO_OBJECT where there is none.
    static constexpr int GROUP_SLOTS = 100;
    std::array<int32_t, GROUP_SLOTS> groupSlots = [] {
        std::array<int32_t, GROUP_SLOTS> none;
        none.fill(NO_OBJECT);
        return none;
    }();
};

struct FamiliarState {
    static constexpr int ALIGNMENTS = 9;
    static constexpr int LEVELS = 9;

    bool m_bHasFamiliar = false;
    int32_t m_familiarSummoner = -1;  // a character slot
    std::array<CResRef, ALIGNMENTS> defaults;
    std::array<std::array<std::vector<CResRef>, LEVELS>, ALIGNMENTS> pools;
};

// What kind of game this is.
struct CampaignState {
    CString name;
    bool active = false;
    bool m_bExpansionPack = false;  // the expansion campaign is being played
    bool expansionContent = false;  // the installation has it
    bool expansionStart = false;    // the game began with it
    bool m_bonusCampaign = false;
    bool tutorial = false;
    bool multiplayerGame = false;
    // An arena game, as the host tells its clients. While it is set nobody's death ends the game, and nearly every
    // permission is granted. Each machine keeps its own party gold.
    bool m_hostRuleFlag = false;
};

// Where the game is between being set up and torn down.
struct LifecycleState {
    bool initialized = false;  // from set-up until DestroyGame
    bool running = false;
    bool loaded = false;
    bool newGame = false;  // set by NewGame, cleared by a load
    bool loading = false;  // a game is being loaded, created or set up
    bool loadingParty = false;
    bool loadingArea = false;
    CGameArea* areaBeingRead = nullptr;  // whose file is being read now
    uint8_t areaLoadMode = 0;
    bool destroying = false;

    CString saveName;  // the slot folder that SaveGame writes and LoadGame reads
    CString saveDisplayName;
};

// What a click in the world means now.
enum class PointerMode : int16_t { Normal = 0, PickPoint = 1, PickObject = 2, PickGuard = 3 };

struct ClickRecord {
    CPoint point = {-1, -1};
    int32_t targetId = NO_OBJECT;
};

struct PointerState {
    static constexpr uint8_t CUSTOM_ICON = 0xFF;
    static constexpr uint8_t CURSOR_BY_SCREEN = 4;
    static constexpr uint8_t CURSOR_TOOLTIP = 101;

    PointerMode mode = PointerMode::Normal;
    int32_t modeParameter = 0;

    // The order that waits for its target: its cursor, or the image that stands in for one.
    uint8_t iconIndex = 0;
    CResRef iconResRef;
    int32_t targetsLeft = -1;  // -1: one
    std::vector<int32_t> pickedObjects;
    std::vector<CPoint> pickedPoints;

    uint8_t tempCursor = CURSOR_BY_SCREEN;
    bool keyboardCursor = false;
    bool forcedTarget = false;

    // A second click on the same spot gives no second order, unless it is allowed to.
    ClickRecord lastClick;
    bool allowRepeatedClick = false;

    // Engine mode 3: a special ability's mode runs while the two differ.
    std::array<int32_t, 2> specialModes = {};

    // Every order of the player sets it to 100; a thief who hides sets it to 11.
    int32_t orderCountdown = 0;

    // The container panel.
    int32_t containerId = NO_OBJECT;
    int32_t containerUserId = NO_OBJECT;

    void SetNormalCursor(uint8_t number) {
        if (mode == PointerMode::Normal) tempCursor = number;
    }
    // That of the order that waits for its target.
    void ShowOrderCursor() const;
    // The mode's cursor over what is no target: open ground, or an object as good as that.
    void ShowCursor(int normalCursor) const;
};

struct TimeStopState {
    int32_t ticksLeft = 0;
    int32_t casterId = NO_OBJECT;
    int32_t greyTicks = 0;  // the picture stays grey this long
    int32_t sepiaTicks = 0;

    bool IsActive() const { return ticksLeft != 0; }
};

// Cut-scenes, and the other times when the player only watches.
struct SceneState {
    bool cutScene = false;           // as the last CMessageCutSceneModeStatus said
    bool cutSceneBreakable = false;  // Escape may end it
    int32_t afterCutSceneTicks = 0;

    bool restingByScript = false;

    int32_t partyDeathTicks = 0;  // above 0 while the game-over sequence runs
    bool terminationHandled = false;
    bool terminationReadied = false;
    int32_t terminationKind = 0;    // how a script ended the game; 0 for the party's death
    bool deathSceneToTell = false;  // every player is yet to be shown the end as a cut-scene
    // Engine mode 3: the protagonist's rising from the slab, once he is brought back from death: set to 1 as he is
    // laid there, 2 once his figure has begun to play it, 0 when he stands.
    int16_t revivalState = 0;
};

// The party on its way from one area to another.
struct TravelState {
    bool changingArea = false;
    // Global creatures sent to an area that was not loaded: each is placed there as the area is loaded.
    std::vector<int32_t> awaitingArea;
    bool suppressAnnouncements = false;  // creatures come and go without telling the other players

    bool fadePending = false;
    int32_t fadeOwnerId = NO_OBJECT;
    int32_t soundFadeTicks = 0;

    int32_t loadingScreenIndex = 0;
    CResRef loadingParchment;
    CResRef destination;
    // Where the world map shows the party, as the last member to enter an area of the map left it, and the entrance
    // that a journey on the map is still to arrive by: -1 once it has arrived.
    CResRef currentMapArea;
    int32_t pendingAreaEntry = -1;

    // Voices the notices that the party must gather, or may not travel; one at a time.
    CSound noticeSound;
};

// What the automatic speed adjustment switches while the frame rate is too low. Each stands at its neutral value
// otherwise.
struct AutomatedSettings {
    bool translucentShadows = true;
    bool veryLowPerformance = false;
    bool lowPerformance = false;
    bool disableBrightest = false;
    bool limitTransparency = false;
    bool disableCastingGlows = false;
    bool disableVEFVidCells = false;
    bool midLevelBrighten = true;
    bool highLevelBrighten = true;
    bool footsteps = true;
    bool attackSounds = true;
    bool animations3d = true;
    bool disableVVCSounds = false;
    bool fasterBlur = false;
};

// Switches on what is drawn and heard.
struct PresentationState {
    bool fogOfWar = true;
    bool mapNotesShown = true;  // on the area map
    bool creatureVisibilityRules = true;
    bool showAllRegions = false;
    bool pausedDisplay = false;
    int32_t effectPriorityThreshold = 0;

    // The visible area's zoom, as its view last reported it.
    int32_t zoomPercent = 100;
    bool zoomEnabled = true;

    AutomatedSettings automated;
    bool creatureTooltips = false;  // for the next frame
    // Set while the visible area has its tiles drawn anew as the party comes and goes.
    uint8_t tileRedrawLatch = 0;
};

// The game's side of a multiplayer session.
struct SessionState {
    // The host lets one player at a time hold a conversation.
    bool dialogLocked = false;
    int32_t dialogPlayerId = 0;
    int32_t dialogLockTicks = 0;
    uint32_t dialogEndTime = 0;  // the host's SDL ticks when the last conversation ended

    bool playerJoined = false;
    // As the host's version message says: each player's fog of war moves only with the creatures it controls.
    bool ownVisionOnly = false;
    CMachineStates machineStates;
};

struct KeyMap {
    static constexpr int SIZE = 500;

    std::array<int32_t, SIZE> keys = {};
    std::array<bool, SIZE> needsCtrl = {};
};
