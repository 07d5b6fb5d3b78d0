// The lobby of a session: its players, their characters and their permissions, before the game starts or over a
// running one. What the players share lives in the game's multiplayer settings and the network object; the screen
// only shows it and asks for changes.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/string.h"
#include "screens/front/front_screen.h"
#include "video/vid_font.h"

class CImportGame;

class CScreenMultiPlayer : public CTypingScreen<CTavoshEngine::FULL_KEYBOARD_KEYS> {
public:
    enum EngineState : int32_t {
        STATE_UNUSED = 0,
        STATE_ARBITRATION = 1,  // before the game starts, or while its characters are changed
        STATE_IN_GAME = 2,
    };
    static constexpr int SLOTS = 6;

    // The signals of the start of a game.
    static constexpr uint8_t SIGNAL_SAVE_GAME_READY = 64;
    static constexpr uint8_t SIGNAL_READY_TO_START = 65;
    static constexpr uint8_t SIGNAL_START_GAME = 66;
    static constexpr uint8_t SIGNAL_DIALOG_FILES_READY = 67;

    // What mpErrorState tells the message menus.
    static constexpr int32_t ERROR_CANNOT_SAVE = 0;
    static constexpr int32_t ERROR_LOCKED_LOBBY = 1;
    static constexpr int32_t ERROR_CONFIRM_MODIFY = 2;
    static constexpr int32_t ERROR_CONFIRM_KICK = 3;
    static constexpr int32_t ERROR_CONFIRM_LOGOUT = 4;

    CScreenMultiPlayer();

    // ---- What other screens call

    // Whoever calls it sets m_nEngineState to the same.
    void StartMultiPlayer(EngineState state);
    void Logout();
    // The session's players and their characters, as the screen shows them.
    void SetMultiplayerScreenInformation();
    void ClearChatMessages() override;
    void GetChatEditBoxStatus(CString& text, bool& active) override;
    void SetChatEditBoxStatus(const CString& text, bool active) override;
    // The party of a saved game takes the slots.
    void ImportFromSave(const CImportGame& importGame);

    // ---- What the menus call. Slots out of 0 to 5, and permissions out of 0 to 7, are ignored.

    int32_t GetEngineState() override { return m_nEngineState; }
    void OnPermissionButtonClick(int32_t playerSlot, int32_t permission);
    void OnPlayerSelection(int32_t playerSlot);
    void SetImportSetting(int32_t setting);
    void ToggleListenToJoin();
    void ToggleAllowReformParty();
    void OnDoneButtonClick();
    void OnCancelButtonClick();
    void OnKickPlayerButtonClick(int32_t playerSlot);
    void KickPlayer();
    void OnReadyButtonClick(int32_t slot);
    void OnPortraitButtonClick(int32_t slot);
    void OnModifyButtonClick();
    void ModifyCharacters();
    void UpdateModifyCharacterPanel();
    void OnModifyCharacterDelete();
    void SetModifiedCharacterSlot(int32_t slot);
    void SetCharacterSlot(int32_t slot);
    // The start button: the game starts, on every machine.
    void OnMainDoneButtonClick(int32_t difficulty);
    void OnLogoutButtonClick();
    bool IsMainDoneButtonClickable();

    // ---- The screen's steps

    void UpdateLuaTables();
    void UpdateMainPanel();
    void UpdateMainPanelCharacter(int slot);
    // Whether the local player may ready the slot's character, choose who controls it, and change it.
    struct CharacterButtons {
        bool own = false;
        bool assign = false;
        bool edit = false;
    };
    CharacterButtons CheckCharacterButtons(int slot);

    // ---- The engine

    void EngineActivated() override;
    void EngineDeactivated() override;
    void OnKeyDown(int count) override;
    void TimerAsynchronousUpdate() override;
    void TimerSynchronousUpdate() override;

    // ---- State

    EngineState m_nEngineState = STATE_UNUSED;
    int32_t m_nModifiedCharacterSlot = -1;
    int32_t m_nCharacterSlot = 0;
    int32_t m_nKickPlayerSlot = 0;
    // While the game starts: the other players are not asked to load the areas that this machine loads.
    bool m_bStartInProgress = false;
    bool m_bAllowInputSeen = false;
    bool m_bGameResourceDemanded = false;
    // Set by the screens that hand the player back to the lobby from making a character.
    bool m_bReturnToLobby = false;
    std::array<CString, SLOTS> m_szCharacterName;
    std::array<CString, SLOTS> m_szPortrait;

private:
    // The engine string of the message that the game could not be saved.
    static constexpr uint32_t STRING_CANNOT_SAVE = 876;
    // Hands the message menus their state and text, and opens `menu`.
    static void ShowError(int32_t state, uint32_t engineString, const char* menu);

    // ---- The start of the game, on every machine together
    void StartGame();
    bool StartGameAsHost();
    bool StartGameAsClient();
    void EndStart(bool failed);
    void ServeSaveDemands();
    void ApplyProgressReports();
    void ShareProgress();
    // The host hands out its party's personal gold once the game has started.
    void MovePersonalGold(bool newGame);

    // ---- Waits that keep the frame loop from running
    // Until `done` or the session is gone, or for at most `milliseconds` when that is not 0; true when `done`.
    template <class Done>
    bool WaitWhile(Done done, uint32_t milliseconds);
    bool AwaitSlotChange(int slot, uint8_t status);
    bool TakeLockedLobbySlots();
    void LeaveLostSession();

    void SetSessionSummary();
    void MatchGameType();

    CVidFont m_fontRealms;
    CVidFont m_fontStoneSmall;
    CVidFont m_fontTool;
};
