// The plain state of the world screen, by topic. CScreenWorld holds one of each.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "res/res_ref.h"
#include "world/objects/object_id.h"
#include "world/script/trigger.h"

struct WorldPause {
    bool m_bPaused = false;
    bool m_bPauseAcceptsInput = false;
    bool m_bPauseLockedByHost = false;
    int32_t m_nPauseAnnounceTicks = 90;
    std::array<int32_t, 2> m_pauseFeedbackTimes = {-1, -1};  // in milliseconds

    // Leaving the screen stopped a running clock, so coming back starts it again: a text, a dream or a movie shown
    // between stretches of play does not leave the world standing.
    bool m_bClockStoppedOnLeaving = false;

    bool m_bHardPaused = false;
    bool m_bPausedBeforeHardPause = false;
    bool m_nListenToJoinBeforeHardPause = false;
    // A hard pause for a save puts out a missing client a minute after it began, or after the last one was put out.
    bool m_bHardPauseForSave = false;
    uint32_t m_nHardPauseKickFrom = 0;  // in milliseconds

    // The object that asks for an automatic pause (none: NO_OBJECT), and what it has to say; the logic tick shows it
    // when it next can.
    int32_t m_nAutoPauseId = NO_OBJECT;
    uint32_t m_nAutoPauseTextRef = UINT32_MAX;
    uint32_t m_nAutoPauseNameRef = UINT32_MAX;
    uint32_t m_nAutoPauseNameColor = 0;
};

// The parts of a gesture event that are kept between frames. Its speeds are WorldInput's fling speeds.
struct GestureRecord {
    uint32_t type = 0;
    int64_t origin = 0;  // a pan says here whether it was a fling
    float x = 0;         // in window pixels
    float y = 0;
};

struct WorldInput {
    bool m_bShiftKey = false;
    bool m_bCtrlKey = false;
    bool m_bCapsLockKey = false;
    // The last key pressed, and whether Ctrl was down then: a command that runs on the release is the one that was
    // pressed, whichever of the two keys the player lets go first.
    int32_t m_nLastPressedKey = 0;
    bool m_bLastPressedWithCtrl = false;
    bool m_bMiddleButtonDown = false;
    bool m_bMiddleButtonDragged = false;
    bool m_bClickDoneAtPress = false;  // the view moved under the pointer, so the press made the whole click
    float m_fFlingSpeedX = 0;          // window pixels a second, and the kept gesture's movement
    float m_fFlingSpeedY = 0;
    GestureRecord m_lastFlingEvent;

    bool m_bCheatKeys = false;
    bool m_bConsoleToggle = false;
    int16_t m_nDebugSequence = 0;
    uint8_t m_nDebugCounter = 0;
};

// Where the view is led, and what is shown in it.
struct WorldCamera {
    bool m_bBlankWorld = false;
    bool m_bCenterViewPending = false;
    CPoint m_ptPendingViewCenter;
    int32_t m_nScrollLockId = NO_OBJECT;
    int32_t m_nCenteringId = NO_OBJECT;  // the followed object, while following is switched off
    int32_t m_nFadeHoldTicks = 0;        // until this runs down

    bool m_bHighlight = false;  // object highlighting, which also shows every circle and every arrow
    int32_t m_nHighlightTicks = 0;

    // The animated zoom to the area map and back, in so many ticks.
    static constexpr int32_t ZOOM_STEPS = 10;
    bool m_bAutoZooming = false;
    int32_t m_nZoomStep = 0;
    float m_fZoomStart = 0;
    float m_fZoomTarget = 0;
    float m_fZoomBack = 0;
    CPoint m_ptZoomStart;
    CPoint m_ptZoomTarget;
    CPoint m_ptZoomBack;
    CRect m_rectZoomStart;
    CRect m_rectZoomBack;
};

struct WorldPanels {
    bool m_bContainerShown = false;
    bool m_bDialogShown = false;
    bool m_bDialogHistoryShown = false;
    bool m_bDeathShown = false;
    bool m_bCheatConsoleShown = false;
    bool m_bPickPartyShown = false;

    uint8_t m_nUnhideCount = 0;  // times the menus were shown although they are meant to be hidden
    uint8_t m_nCutsceneHideCount = 0;

    int32_t m_nTopContainerItem = 0;
    int32_t m_nTopGroupItem = 0;
    bool m_bStoreLocalCustomer = false;
    bool m_bStoreMerchant = false;

    bool m_bPausedBeforePickParty = false;
    int32_t m_nPickPartyRemoveId = NO_OBJECT;
    // Every member but the protagonist, and everyone who waits to join: as many as there are.
    std::vector<int32_t> m_pickPartyIds;
    int32_t m_nPickPartyCount = -1;  // ids in the list; -1 builds it anew when the panel next opens
    std::array<uint32_t, 4> m_errorButtonText = {};
    int32_t m_nPartySizeCheckDelay = 0;
    uint32_t m_nDeathStrRef = UINT32_MAX;
};

struct WorldConversation {
    bool m_bInControlOfDialog = false;
    bool m_bDialogPausing = false;  // set while the conversation lets the world run on
    bool m_bDialogHistoryPaused = false;
    // The reply picked last, or the one that the dialogue's button picks once a state shows it; -2 when none is valid.
    int16_t m_nDialogResponse = -1;
    bool m_bDialogResponseConfirm = false;
    bool m_bDialogContinue = false;
    std::vector<int32_t> m_lTalkers;
    int32_t m_nAfterDialogTicks = 0;

    // Where the view goes back to afterwards.
    CResRef m_dialogResRef;
    CPoint m_ptDialogScrollOffset;
};

// One line in the queue of the party's voice lines outside conversations, or a pause between them.
struct CDeathSound {
    int32_t m_nDelay = 0;  // ticks to wait once it has started
    int32_t m_nSpeakerId = NO_OBJECT;
    int16_t m_nSoundIndex = -1;  // in the speaker's sound set
    bool m_bStarted = false;
    std::optional<CAITrigger> m_pTrigger;  // given to the speaker as the line starts
    CResRef m_soundResRef;                 // played in place of the sound index
};

// What party members say by themselves, and to each other.
struct WorldBanter {
    int32_t m_nAmbianceTimer = 0;
    bool m_bAmbianceArmed = false;
    bool m_bAmbianceForced = false;
    int32_t m_nLastAmbianceSpeakerId = NO_OBJECT;

    int32_t m_nInteractionInitiatorId = NO_OBJECT;
    int32_t m_nInteractionTargetId = NO_OBJECT;
    int32_t m_nLastInteractionInitiatorId = NO_OBJECT;
    CString m_sInteractionKind;
    int32_t m_nInteractionStep = 0;
    int32_t m_nInteractionReplyDelay = 0;
    bool m_bInteractionForced = false;

    int32_t m_nBattleCryTimer = 0;  // shared by every creature outside the party

    bool m_bBanterBlocked = false;
    int32_t m_nBanterBlockTicks = 0;
    int32_t m_nCutsceneEndTicks = 0;

    std::list<CDeathSound> m_lDeathSounds;
};

// What the next logic tick, or the next activation, has to see to.
struct WorldPending {
    int32_t m_nTimeAdvanced = 0;  // the length of the clock's last jump
    bool m_bPendingNight = false;
    bool m_bPendingDay = false;
    // Set too when the death movie is readied; in engine mode 3 whoever then leaves an area by script leaves it for
    // good.
    bool m_bGameOverPending = false;
    bool m_bEndCreditsPending = false;
    bool m_bPendingReformParty = false;

    CResRef m_pendingMovie;
    CResRef m_waitResRef;
    bool m_bPendingMovieStart = false;
    CResRef m_pendingMovieResRef;

    bool m_bPendingChapter = false;
    int32_t m_nPendingChapter = 255;
    CResRef m_pendingChapterResRef;
    bool m_bPendingTextScreen = false;
    CResRef m_pendingTextScreenResRef;

    bool m_bPendingWorldMap = false;
    int32_t m_nWorldMapPlayerId = 0;
    int16_t m_nWorldMapParameter = 0;

    bool m_bPendingRest = false;
    struct {
        bool atInn = false;
        bool announce = true;
        int32_t hitPoints = 0;
        int32_t price = 0;
    } m_pendingRest;

    bool m_bLeaveAreaPending = false;
    uint32_t m_nLeaveAreaTime = UINT32_MAX;
    CPoint m_ptLeaveArea;
    int16_t m_nLeaveAreaDirection = 0;
    CString m_sLeaveAreaName;
    CString m_sLeaveAreaEntry;
};
