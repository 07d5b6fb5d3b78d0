// The screen on which the game is played. It runs the world's ticks, turns input into orders, and every other in-game
// screen returns to it. Reach it through WorldScreen() in world/game/globals.h.
#pragma once

#include <cstdint>
#include <memory>

#include "app/tavosh_engine.h"
#include "screens/world/world_screen_state.h"
#include "world/dialog/dialog_sprite.h"

class CAIObjectType;
class CGameSprite;
class CWeather;

class CScreenWorld : public CTavoshEngine {
public:
    // The timing of the companions' banter, until the rules give their own.
    static inline int32_t INTERACTION_FREQUENCY = 600;
    static inline int32_t INTERACTION_PROBABILITY = 10;
    static inline int32_t INTERACTION_REPLY_DELAY = 150;
    static inline int32_t INTERACTION_SPECIALPROBABILITY = 25;
    // Ticks after one creature's battle cry before the next outside the party may cry.
    static constexpr int32_t BATTLECRYTIMEOUT = 30;

    CScreenWorld();
    ~CScreenWorld() override;

    // ---- Menus

    void HideInterface();
    void UnhideInterface();
    // Closes the console.
    void StopCommand();
    void RenderFrameTimes();

    // ---- Movies

    // True when it was started here and now. `announced` is for a client that the host has told to; `defer` leaves it
    // to the next tick.
    bool ReadyMovie(const CResRef& movie, bool announced = false, bool defer = false);

    // ---- Pause

    // On behalf of that player; 0 is the local one. False when it is refused.
    bool TogglePauseGame(bool acceptOrders, bool viaSession, int32_t playerId, bool showFeedback, bool lockForClients);
    void RequestPause() override { TogglePauseGame(true, true, 0, true, false); }
    // The world's work in each frame, which the screens over it run too. `ownTimers` when it is the active screen.
    void AsynchronousUpdate(bool ownTimers);
    // Into the game's quick-save slot, when the game allows. `exportCopy` writes a package of the save as well.
    void OnQuickSaveButtonClick(bool exportCopy);

    bool CheckInputBlockedPaused() const {
        return m_pause.m_bHardPaused || (m_pause.m_bPaused && !m_pause.m_bPauseAcceptsInput);
    }

    // ---- Input

    bool GetCtrlKey() override { return m_input.m_bCtrlKey; }
    bool GetShiftKey() override { return m_input.m_bShiftKey; }
    bool HighlightEnabled() const { return m_camera.m_bHighlight; }
    void SetHighlightEnabled(bool enabled);

    void EnableKeyRepeat();
    void DisableKeyRepeat();

    // ---- The message log

    // Both in white. `name` may be empty.
    void DisplayText(const CString& name, const CString& text, int32_t marker = -1);
    // A `category` of 64 goes to the campaign's dialogue text; the float values are for engine mode 3.
    void DisplayText(const CString& name, const CString& text, uint32_t nameColor, uint32_t textColor, int32_t marker,
                     int32_t dialogFlag, uint32_t unused, bool appendToDialog, int32_t category, int32_t floatTargetId,
                     bool floatAtTop, int32_t floatDuration);
    void DisplayColoredText(const CString& name, const CString& text, uint32_t nameColor, uint32_t textColor);
    // A creature's line: `marker` is the speaker's id, and `channel` the log's feedback channel, or 0.
    void DisplayText(const CString& name, const CString& text, uint32_t nameColor, uint32_t textColor, int32_t marker,
                     uint8_t channel);
    void AddMessageToCombatLog(const CString& text);
    void DisplayTextDebug(const CString& name, const CString& text);
    void ClearChatMessages() override;

    // ---- Containers, stores and conversations

    // Whether the party may talk among itself now: no conversation, store or cut-scene holds the screen.
    bool CanPartyInteract() const;
    // With a door or a region, which speaks under `name` if that is not empty.
    void StartObjectDialog(CGameSprite& talker, const CResRef& dialog, CPoint point, const CString& name);
    // Opens the store screen, if the screen's rules let it open here. `announce` tells the other players.
    void StartStore(const CAIObjectType& proprietor, const CAIObjectType& customer, const CResRef& store, bool announce,
                    bool merchant, bool checkPermission);
    void StopStore();
    // True when the conversation runs.
    bool StartDialog(CGameSprite* gabber, CGameSprite* target, bool playerInitiated, bool interaction,
                     const CString& dialog, int32_t holderMode, int32_t loadValue, CPoint point, const CResRef& resRef,
                     const CString& text);
    void EndDialog(bool force, bool unused);
    // The talk-table tokens that the dialogue's texts use.
    void SetDialogTokens(CGameSprite* speaker);
    void ActivateDialogMenu();
    void StopContainer();
    void StopGroundItems();
    // Closes the panels that a cut-scene must not show.
    void ClearMenus();

    // ---- The view

    void StartScroll(CPoint destination, int16_t speed);
    // While it is off, the view does not follow the character that it was set to follow.
    void EnableCharacterCentering(bool enable);

    // ---- Areas

    CWeather& GetWeather() const { return *m_weather; }

    WorldPause m_pause;
    WorldInput m_input;
    WorldCamera m_camera;
    WorldPanels m_panels;
    WorldConversation m_conversation;
    CGameDialogSprite m_dialog;  // for a dialogue that is not the speaker's own
    CGameDialogSprite* m_pDialog = &m_dialog;
    WorldBanter m_banter;
    WorldPending m_pending;

    // While either holds, the effects that hide creatures stand back.
    bool m_bStateOverride = false;
    int32_t m_nStateOverrideTicks = 0;

private:
    std::unique_ptr<CWeather> m_weather;
};
