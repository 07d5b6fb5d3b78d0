// The plain state of a loaded area, by topic. CGameArea holds one of each.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"
#include "world/objects/game_object.h"

// Counts that the creatures keep as they come and go.
struct AreaCensus {
    uint8_t m_nCharacters = 0;  // party members; an area without any may be unloaded
    uint8_t m_nInfravisionCount = 0;
    uint8_t m_nAnimatedCount = 0;  // spawned creatures that still live
    int16_t m_nEnemiesSeen = 0;
    // Hostiles that fought, by period, and those held out of the fight this period: the crowd limiter and the
    // freedom effect count them. A period is a tick of the running clock, at whose start the area rolls them.
    int16_t m_nHostilesThisPeriod = 0;
    int16_t m_nHostilesLastPeriod = 0;
    int16_t m_nHostilesPeriodBefore = 0;
    int16_t m_nMazedThisPeriod = 0;

    // CHARACTERS_NOT_COUNTED gives way to the first member who comes, and stays when one leaves; so does 0.
    void CountPartyIn() { m_nCharacters = m_nCharacters == UINT8_MAX ? 1 : m_nCharacters + 1; }
    void CountPartyOut() {
        if (static_cast<uint8_t>(m_nCharacters - 1) <= UINT8_MAX - 2) --m_nCharacters;
    }
    void RollPeriod() {
        m_nHostilesPeriodBefore = m_nHostilesLastPeriod;
        m_nHostilesLastPeriod = m_nHostilesThisPeriod;
        m_nHostilesThisPeriod = 0;
        m_nMazedThisPeriod = 0;
    }
};

struct AreaInput {
    static constexpr int CLICK_TOLERANCE = 8;  // pixels
    static constexpr CRect NO_DRAG = {-1, -1, -1, -1};

    uint8_t m_nInputSettle = 0;  // ticks after loading or activation during which the area holds still
    CPoint m_ptLastMouse = {-1, -1};
    CPoint m_ptLastView = {-1, -1};
    int32_t m_nEdgeScrollState = 0;
    int32_t m_nKeyScrollState = 0;
    uint32_t m_nHoverTicks = 0;  // the clock's milliseconds when the object under the pointer was found

    int32_t m_idPressed = NO_OBJECT;
    int32_t m_idUnderPointer = NO_OBJECT;
    int32_t m_idPrevUnderPointer = NO_OBJECT;
    int32_t m_idUnderPointerTarget = NO_OBJECT;
    bool m_bOverObject = false;
    bool m_bOverTravelEdge = false;
    int32_t m_nTooltipWait = 0;  // ticks the pointer has rested; every motion and every pick starts it again

    bool m_bDragSelectMode = false;
    CRect m_rDrag = NO_DRAG;
    bool m_bFormationDrag = false;
    CPoint m_ptPress = {-1, -1};

    static bool IsClick(CPoint press, CPoint release) {
        return std::abs(release.x - press.x) <= CLICK_TOLERANCE && std::abs(release.y - press.y) <= CLICK_TOLERANCE;
    }
    bool IsDragging() const { return m_rDrag != NO_DRAG; }
    bool IsDragWide() const { return !IsClick(m_rDrag.TopLeft(), m_rDrag.BottomRight()); }
    // On the ground.
    int32_t GetDragRadius() const {
        return static_cast<int32_t>(std::hypot(m_rDrag.Width(), m_rDrag.Height() * 4 / 3));
    }
};

struct AreaMusic {
    static constexpr int32_t SONG_DELAY_COUNTER = 80;
    static constexpr int32_t BATTLE_SONG_COUNTER = 150;
    static constexpr int32_t BATTLE_SONG_COUNTER_POST_SONG_DEAD_ZONE = -45;

    bool m_bMusicStarted = false;
    int32_t m_nSongDelay = SONG_DELAY_COUNTER;
    int16_t m_nCurrentSongType = -1;
    int32_t m_nBattleSongCounter = BATTLE_SONG_COUNTER_POST_SONG_DEAD_ZONE;  // positive while battle music is due

    // Percentages.
    uint8_t m_nWindScale = 100;
    uint16_t m_nDayAmbientVolume = 0;
    uint16_t m_nNightAmbientVolume = 0;
};

struct AreaScreenFlash {
    int16_t framesLeft = 0;
    int16_t fadeFrames = 0;
    uint32_t color = 0;
};

// How often something happened in this tick and the two before it.
struct TickTally {
    int32_t now = 0;
    int32_t last = 0;
    int32_t beforeLast = 0;

    void Roll() { *this = {0, now, last}; }
};

struct AreaActivity {
    int32_t m_nCombatCounter = 0;  // above 0 while fighting goes on
    TickTally areaProjectiles;
    bool m_bEffectFlag = false;
};

// Whether, and when, the area was last written into the working set.
struct AreaWriteBack {
    bool m_bMarshalled = false;
    uint32_t m_nMarshalTime = 0;
    std::vector<int32_t> m_lMoveListArrivals;
    // The objects written last, in the order in which a load of those bytes makes them; NO_OBJECT for one that the
    // load makes of its own.
    std::vector<int32_t> m_lLoadOrder;
    uint32_t lastStatusTime = 0;  // of the progress bar, in milliseconds
    uint32_t lastRedrawTime = 0;
};

struct AreaSession {
    // In a session, each object that the area's load adds is named by the area and the number made before it, alike
    // on every machine that reads the same file, until the host gives it the name of its own copy.
    int32_t m_nLoadingPlayerObject = 0;  // how many the load named
    int32_t m_nLoadingPlayer = -1;       // whose names they took then; -1 until they have
    bool m_bDeletePollMark = true;       // clear while the players vote on unloading the area
    std::vector<int32_t> m_lContainerQueue;

    // The wait for the other machines to catch up.
    bool synchBusy = false;
    int32_t synchCountdown = 0;
    uint8_t synchSignalType = 0;
    uint8_t synchSignalValue = 0;
    int32_t synchPending = 0;
};

// The allegiances of the objects in the draw lists, worked out again when an object joins a list or any object's
// allegiance changes. One that leaves stays counted until then, which costs no more than a walk of the lists.
struct ListedAllegiances {
    std::array<uint64_t, 4> present = {};  // a bit for each allegiance
    uint64_t allegianceChanges = 0;        // the count of changes it was worked out at
    bool stale = true;
};

// A point that a creature sees from afar.
struct CGameAreaClairvoyanceEntry {
    CPoint position;
    int32_t ownerId = NO_OBJECT;
    uint32_t expiry = 0;  // game time
    TerrainTable sight = {};
};
