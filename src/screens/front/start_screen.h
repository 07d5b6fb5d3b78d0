// The title screen, before and between games. It plays the opening movies once, and carries out what its menus ask
// for: the campaign, a new game, continuing or loading one, a session, the options, quitting. It draws nothing itself.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/string.h"
#include "screens/front/front_screen.h"
#include "video/vid_font.h"

class CScreenStart : public CKeyedScreen<CTavoshEngine::SMALL_KEYBOARD_KEYS> {
public:
    // The page of the start menus. The menus read it and set it; the screen itself never looks.
    static constexpr int32_t STATE_TITLE = 0;
    static constexpr int32_t STATE_SINGLE_PLAYER = 1;
    static constexpr int32_t STATE_OPENING = 3;

    // Read by the lobby, the world screen's keys and the console.
    static inline int32_t ALLOW_CLIENT_PROTAGONIST = 0;
    static inline int32_t WILDMAGE_BUTTON_ON = 1;
    static inline int32_t LOG_MESSAGE_HANDLER = 0;

    CScreenStart();

    // ---- The engine

    void EngineActivated() override;
    void EngineDeactivated() override;
    int32_t GetEngineState() override { return m_nEngineState; }
    bool CheckMouseMove() override { return true; }
    void OnKeyDown(int count) override;
    void TimerAsynchronousUpdate() override;
    void TimerSynchronousUpdate() override;

    // The credits roll the next time the screen is shown.
    void ReadyEndCredits() { m_bEndCredits = true; }
    // With a switch to this screen: its next update starts the splash sequence.
    void RequestSplash() { m_bSplashScreen = true; }
    bool IsQuitRequested() const { return m_bQuitRequested; }
    const CVidFont& GetFont() const { return m_font; }

    // The page that the screen opens on.
    int32_t m_nEngineState = STATE_OPENING;

    // ---- What the menus ask for

    void OnNewGameButtonClick();
    void OnTutorialButtonClick();
    void OnPregenSelectButtonClick();
    void OnPreGenerateButtonClick();
    void OnCreatePartyButtonClick();
    void OnImportCharacterButtonClick();
    void OnLoadGameButtonClick();
    void OnMultiPlayerButtonClick();
    void OnOptionsButtonClick();
    void OnQuitButtonClick();
    // Keeping the settings changes nothing; otherwise they become those of a slow machine.
    void SelectRenderOptions(bool keep);

    // ---- The campaign. Each may play its intro; each remembers, or not, which one was picked.

    void OnKrlButtonClick(bool playIntro);
    void OnMhxButtonClick(bool playIntro);
    void OnZQJButtonClick(bool playIntro);
    void OnCampaignButtonClick(const CString& name, bool playIntro);
    // 3 with a campaign of the table, else 2 for the bonus one, else 1.
    int32_t GetCampaign() const;
    void DismissChooseCampaignPopup();

    // ---- Continuing the last saved game of this kind of game

    // Its key in "Game Options", by campaign, or else by the engine mode and the flavour of the game.
    static CString GetContinueSaveGameName();
    bool HasGameToContinue() const;
    // Whether the load succeeded; false with nothing done when no save is remembered.
    bool OnContinueGame();
    void ClearSaveGameName();

private:
    // The first update of the run: the opening movies, and the campaign that was played last.
    void PlayOpening(bool campaignMenu);
    void SetUpRememberedCampaign();
    void PushMenus(bool campaignMenu);
    // What a new game, the tutorial and the character import share.
    void StartNewGame();

    bool m_bPlayOpeningMovies = true;
    bool m_bPushMenus = false;
    bool m_bOneTimePopup = false;  // the first start's hint, due with the menus
    bool m_bQuitRequested = false;
    bool m_bEndCredits = false;
    bool m_bSplashScreen = false;
    CVidFont m_font;
};
