// The screen on which a session is hosted or joined. It waits for a provider of sessions (a direct connection or the
// online lobby), then hosts a new or saved game or joins a session picked from the list or typed as an address, and
// hands over to the lobby. A step that blocks never runs in the frame that asked for it: the frame is drawn first, so
// that a waiting menu is on screen while it runs.
#pragma once

#include <cstdint>

#include "foundation/string.h"
#include "screens/front/front_screen.h"

class CScreenConnection : public CTypingScreen<CTavoshEngine::FULL_KEYBOARD_KEYS> {
public:
    // The steps of the event machine.
    static constexpr uint8_t EM_HOST_LOAD = 0;
    static constexpr uint8_t EM_HOST_NEW = 1;
    static constexpr uint8_t EM_ENUM_SESSIONS = 2;
    static constexpr uint8_t EM_CLIENT_CONNECT = 3;
    // What a join needs.
    static constexpr uint8_t JOIN_NO_PASSWORD = 8;
    static constexpr uint8_t JOIN_PASSWORD = 9;
    // The numbers of the providers, as "Last Protocol Used" keeps them.
    static constexpr int32_t PROTOCOL_NONE = 0;
    static constexpr int32_t PROTOCOL_JINGLE = 1;
    static constexpr int32_t PROTOCOL_TCPIP = 2;
    static constexpr int32_t PROTOCOL_GAMEKIT = 3;
    // Frames before the providers are listed.
    static constexpr int32_t ENUMSERVICEPROVIDERS_COUNTDOWN = 2;
    // Unsuccessful checks of the provider's connection after which the next one gives the wait up.
    static constexpr int32_t PROVIDER_WAIT_CHECKS = 5000;
    static constexpr const char* TOKEN_SERVERVERSION = "SERVERVERSION";
    static constexpr const char* TOKEN_CLIENTVERSION = "CLIENTVERSION";

    CScreenConnection();

    // ---- Entries from other screens

    // Opens on its first page; the argument is not used.
    void StartConnection(bool fromLobby);
    // The screen sets itself up anew when it is next shown, as after leaving a character's creation.
    void SetEliminateInitialize(bool eliminate) { m_bEliminateInitialize = eliminate; }
    // Whichever screen is active: why the session ended.
    void ShowSessionTerminatedMessage();

    // ---- What the menus call

    void CancelJoinGame();
    void ClearSessions();
    // The last step of a join: the local player is made under that name.
    void SetPlayerName(const CString& name);
    void JoinGameIPAddress(const CString& address);
    // By protocol number: 1 the online lobby, 3 the third provider, anything else a direct connection.
    void SelectServiceProvider(int32_t kind);
    void OnMainCancelButtonClick();
    void OnLoadGameButtonClick();
    void OnNewGameButtonClick();
    void OnJoinGameButtonClick();
    void JoinGame();

    // ---- The screen's steps

    // The table `connection`'s list of the session's players.
    void UpdateLuaTables();
    void InitializeSessionData();
    CString GenerateSessionDescription() const;
    // The game type text by which sessions of the same game find each other.
    CString GenerateGameType() const;
    void SetSessionDefaultStrings(CString& name, CString& password, CString& playerName, bool hosting);
    void HandleEMEvent(uint8_t mode, uint8_t stage);
    void HandleJoinCompletion(uint8_t kind);
    void AutoSelectServiceProvider();

    // ---- The engine

    void EngineActivated() override;
    void EngineDeactivated() override;
    void OnLButtonDown(CPoint) override;
    void OnLButtonUp(CPoint) override;
    void OnRButtonDown(CPoint) override;
    void OnRButtonUp(CPoint) override;
    void OnKeyDown(int count) override;
    void TimerAsynchronousUpdate() override;
    void TimerSynchronousUpdate() override;

    // ---- State

    int32_t m_nProtocol = PROTOCOL_TCPIP;
    int32_t m_nSelectedSession = -1;
    int32_t m_nEnumServiceProvidersCountdown = ENUMSERVICEPROVIDERS_COUNTDOWN;
    bool m_bPointerHidden = false;
    bool m_bConnectionStarted = false;
    bool m_bEliminateInitialize = false;

    bool m_bEMPending = false;
    bool m_bEMFrameDrawn = false;
    uint8_t m_nEMMode = EM_HOST_LOAD;
    uint8_t m_nEMStage = 1;

    bool m_bJoinRequested = false;
    bool m_bJoinFinished = false;
    uint8_t m_nJoinKind = JOIN_NO_PASSWORD;
    int32_t m_nJoinError = 0;
    bool m_bJoinSucceeded = false;
    // A typed address carries no word of a password: the host's refusal is the first the screen hears of one.
    bool m_bTypedAddressNeedsPassword = false;

    int32_t m_nWantedServiceProvider = -1;
    int32_t m_nProviderWaitCount = 0;

private:
    void RequestEMEvent(uint8_t mode, uint8_t stage);
    void StartJoin(uint8_t kind);
    void ReachTypedAddressAgain();
    void WaitForServiceProvider(int32_t type);
    void CheckWantedServiceProvider();
    // False, with the player told and the session closed, when the host's own player cannot be made.
    bool CreateHostPlayer();
    void StartHostedNewGame();
    void StartHostedSavedGame();
    // Hosting: the session's name, password and description go to the network object.
    bool PrepareHosting(bool connect);
    void ShowInfo(uint32_t strref);
    bool SelectedProviderIs(int32_t type) const;
};
