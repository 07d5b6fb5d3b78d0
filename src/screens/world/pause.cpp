// The pause. In a session the host decides: a client asks, the host toggles and tells everybody, the clients follow.
// Over it the host lays a hard pause while it saves, shows a movie or rests for all.
#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "foundation/engine_settings.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/floating_text.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/timer_world.h"

namespace {

constexpr uint32_t STRREF_PAUSED = 0xF00000 + 443;
constexpr uint32_t STRREF_UNPAUSED = 0xF00000 + 483;
constexpr uint32_t STRREF_PAUSE_TIME_FORMAT = 0xF00000 + 1100;
constexpr uint32_t STRREF_PAUSE_REFUSED = 0xF00000 + 1127;
constexpr uint32_t STRREF_PAUSE_TOO_SOON = 0xF00000 + 229;

constexpr uint32_t RED = 0x0000FF;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t CAMPAIGN_PAUSE_COLOR = 0xFDFDFD;
// An automatic pause does not undo one that came this recently, so that two of them do not flutter.
constexpr uint32_t PAUSE_FLUTTER_MS = 1500;
// A save does not wait on the clients' own time-out: it puts out a missing client every minute.
constexpr uint32_t SAVE_WAIT_MILLISECONDS = 60000;

// In frames: how long the line floats in engine mode 3.
constexpr int32_t FLOAT_LONG = 52;
constexpr int32_t FLOAT_SHORT = 2;

void Say(CScreenWorld& screen, const CString& name, const CString& text, uint32_t nameColor, int32_t floatDuration) {
    screen.DisplayText(name, text, nameColor, RED, -1, 0, 0, false, 0, NO_OBJECT, false, floatDuration);
}

bool Refuse(CScreenWorld& screen) {
    Say(screen, {}, CTavoshEngine::FetchString(STRREF_PAUSE_REFUSED), RED, FLOAT_LONG);
    return false;
}

// The name that goes with the feedback in a session.
CString PlayerName(int32_t playerId) {
    if (!InSession()) return {};
    CNetwork& network = Network();
    if (IsSessionHost() && playerId == 0) return network.GetHostName();
    const int slot = network.FindPlayerLocationByID(playerId, false);
    return slot == -1 ? CString{} : network.GetPlayerName(slot);
}

// Engine mode 3 shows the pause in the middle of the view for as long as it lasts.
void ShowCampaignPauseText(bool paused, const CString& text, uint32_t color) {
    CGameArea* area = Game().GetVisibleArea();
    if (!area) return;
    CGameText::Create(*area, {.text = paused ? text : CString{}, .point = {0, 0}, .ticks = paused ? -1 : 0}, nullptr,
                      true, color);
}

}  // namespace

bool CScreenWorld::TogglePauseGame(bool acceptOrders, bool viaSession, int32_t playerId, bool showFeedback,
                                   bool lockForClients) {
    CZorGame& game = Game();
    if (m_pause.m_bPaused && m_pause.m_bPauseLockedByHost && !IsSessionHost()) return Refuse(*this);
    if (game.m_campaign.m_hostRuleFlag && viaSession) return Refuse(*this);
    if (m_camera.m_bBlankWorld) return false;
    if (const CGameArea* area = game.GetVisibleArea();
        !m_pause.m_bPaused && area && area->m_input.m_nInputSettle != 0) {
        return false;
    }

    if (IsSessionClient() && viaSession) {
        if (!game.GetLocalPermissions().GetSinglePermission(CGamePermission::PAUSING)) return Refuse(*this);
        HostMessages().SendPauseRequestToServer(acceptOrders, !m_pause.m_bPaused);
        return true;
    }
    if (IsSessionHost()) {
        const bool blocked = game.m_gameSave.InDialog() || game.m_gameSave.m_mode == CGameSave::MODE_PICK_PARTY ||
                             game.m_session.dialogLocked || (m_pause.m_bPaused && m_pause.m_bHardPaused);
        if (acceptOrders && m_conversation.m_nAfterDialogTicks > 0) return true;
        if (blocked) return true;
        const uint32_t now = ClockMilliseconds();
        const auto pausedAt = static_cast<uint32_t>(m_pause.m_pauseFeedbackTimes[0]);
        const bool tooSoon = now > pausedAt && now - pausedAt < PAUSE_FLUTTER_MS;
        if (acceptOrders && m_pause.m_bPaused && !m_panels.m_bDeathShown && !m_panels.m_bDialogShown && tooSoon) {
            Say(*this, {}, FetchString(STRREF_PAUSE_TOO_SOON), WHITE, FLOAT_LONG);
            return true;
        }
        if (viaSession) {
            HostMessages().PauseAnnounceStatus(m_pause.m_bHardPaused, !m_pause.m_bPaused,
                                               playerId != 0 ? playerId : LocalPlayerId(), acceptOrders, true,
                                               lockForClients);
        }
    }

    const bool panelHolds = m_panels.m_bDeathShown || m_panels.m_bDialogShown;
    CString feedback;
    if (!m_pause.m_bPaused) {
        game.m_worldTime.StopTime();
        m_pause.m_bPaused = true;
        if (acceptOrders) m_pause.m_bPauseAcceptsInput = true;
        game.m_presentation.pausedDisplay = true;
        feedback = FetchString(STRREF_PAUSED);
        if (InSession()) m_pause.m_pauseFeedbackTimes[0] = static_cast<int32_t>(ClockMilliseconds());
    } else if (!panelHolds) {
        game.m_worldTime.StartTime();
        m_pause.m_bPaused = false;
        game.m_presentation.pausedDisplay = false;
        m_pause.m_bPauseAcceptsInput = false;
        feedback = FetchString(STRREF_UNPAUSED);
    }

    if (!showFeedback || panelHolds) return true;
    const CString name = PlayerName(playerId);
    if (Options().m_bShowDateOnPause) {
        const CString time = CTimerWorld::GetCurrentTimeString(GameTime(), STRREF_PAUSE_TIME_FORMAT);
        if (IsCampaignMode()) {
            ShowCampaignPauseText(m_pause.m_bPaused, feedback + ": " + time, WHITE);
        } else {
            Say(*this, name, feedback + ": " + time, RED, FLOAT_LONG);
        }
    } else if (IsCampaignMode()) {
        ShowCampaignPauseText(m_pause.m_bPaused, feedback, CAMPAIGN_PAUSE_COLOR);
    } else {
        Say(*this, name, feedback, RED, FLOAT_SHORT);
    }
    return true;
}

bool CScreenWorld::ToggleHardPauseGame() {
    if (IsSessionHost()) {
        HostMessages().PauseAnnounceStatus(!m_pause.m_bHardPaused, m_pause.m_bPaused, LocalPlayerId(),
                                           m_pause.m_bPauseAcceptsInput, true, false);
    }
    return true;
}

void CScreenWorld::CheckEndOfHardPause() {
    CTavoshMessage& messages = HostMessages();
    const int answered =
        messages.NonBlockingWaitForSignal(CTavoshMessage::SIGNAL_SERVER, CTavoshMessage::SIGNAL_END_MAJOR_EVENT);
    if (answered != 1) {
        if (answered == 0 && m_pause.m_bHardPauseForSave &&
            ClockMilliseconds() - m_pause.m_nHardPauseKickFrom >= SAVE_WAIT_MILLISECONDS) {
            messages.KickOutWaitingForSignal(CTavoshMessage::SIGNAL_SERVER, CTavoshMessage::SIGNAL_END_MAJOR_EVENT);
            m_pause.m_nHardPauseKickFrom = ClockMilliseconds();
        }
        return;
    }
    m_pause.m_bHardPaused = false;
    if (!m_pause.m_bPausedBeforeHardPause && m_pause.m_bPaused)
        TogglePauseGame(false, true, LocalPlayerId(), true, false);
    Game().GetMultiplayerSettings().SetListenToJoinOption(m_pause.m_nListenToJoinBeforeHardPause, true);
}
