// The screen that tells a chapter, a dream, a text screen or the credits: the lines of a text table, joined for the
// menu to scroll, each with its voice read in turn, over the background and the music that the kind of text has.
// Done goes back to where that kind of text belongs.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/tavosh_engine.h"
#include "res/res_ref.h"
#include "sound/sound.h"
#include "video/vid_font.h"

class CScreenChapter : public CTavoshEngine {
public:
    // What is being shown, which is where Done returns to.
    enum EngineState : int32_t {
        STATE_CHAPTER = 0,
        STATE_DREAM = 1,
        STATE_DREAM_AT_INN = 2,
        STATE_END_CREDITS = 3,
        STATE_CREDITS_FROM_MOVIES = 4,
        STATE_TEXT_SCREEN = 5,
    };
    static constexpr const char* END_CREDITS = "25ecred";
    static constexpr const char* CREDITS_FROM_MOVIES = "25ecredNORM";
    static constexpr const char* DREAM_TABLE = "DRMTXT%d";
    // The backgrounds that setChapterBackground is told.
    static constexpr uint32_t BACKGROUND_BONUS_CAMPAIGN = 20;
    static constexpr uint32_t BACKGROUND_NUMBERED = 50;
    static constexpr uint32_t BACKGROUND_PICTURE = 62;
    static constexpr uint32_t BACKGROUND_EPILOGUE = 63;
    static constexpr int32_t MUSIC_COUNTDOWN = 10;
    // Updates that an epilogue picture stays.
    static constexpr int32_t PICTURE_UPDATES = 420;
    static constexpr int NUM_VIRTUAL_KEYS = SMALL_KEYBOARD_KEYS;

    CScreenChapter();
    ~CScreenChapter() override;

    // ---- Starting a text

    // The text that opens a chapter, from that table.
    void StartChapter(const CResRef& text);
    // The text of that table, such as the end credits. Shows nothing when the table has no lines.
    void StartTextScreen(const CString& name);
    // False when the text's table has no lines. An empty name takes the dream that the variable "DREAM" numbers.
    bool StartDream(bool fromInn, const CString& name);
    // The first dream after `index` that has a text and that the chapter has come to; -1 when there is none.
    void GetNextDreamIndex(int32_t& index) const;
    // The host starts them for every player, and holds the game until every player has closed them. False for an
    // empty name, which shows nothing here.
    bool StartChapterMultiplayerHost(uint8_t chapter, const CResRef& text);
    bool StartTextScreenMultiplayerHost(const CResRef& text);
    // The sound device was opened again, so a text that is being read begins anew.
    void OnMixerInitialize();

    // ---- What the menus call

    void OnDoneButtonClick();
    bool IsDoneButtonClickable() const { return true; }
    void OnReplayButtonClick();
    // Not in a multiplayer game, where every player reads at their own pace.
    bool IsReplayButtonClickable() const;

    // The end of a dream: the power that it grants, then the end of its text.
    void StopDream();

    // ---- The engine

    void EngineActivated() override;
    void EngineDeactivated() override;
    void EngineInitialized() override;
    void EngineGameInit() override;
    int32_t GetEngineState() override { return m_nEngineState; }
    bool CheckSystemKeyCtrl() override { return true; }
    void SetSystemKeyCtrl(bool down) override { m_bCtrlKey = down; }
    bool CheckMouseMove() override { return true; }
    bool CheckMouseLButton() override { return true; }
    void OnLButtonDown(CPoint) override;
    void OnLButtonUp(CPoint) override;
    bool CheckMouseRButton() override { return true; }
    void OnRButtonDown(CPoint) override;
    void OnRButtonUp(CPoint) override;
    int GetNumVirtualKeys() override { return NUM_VIRTUAL_KEYS; }
    CKeyInfo* GetVirtualKeys() override { return m_aVirtualKeys.data(); }
    int32_t* GetVirtualKeysFlags() override { return m_aVirtualKeysFlags.data(); }
    void OnKeyDown(int count) override;
    void TimerAsynchronousUpdate() override;
    void TimerSynchronousUpdate() override;
    void CancelEngine() override { StopText(true); }
    bool StopMusic() override { return true; }

    // ---- What is shown

    bool HasText() const { return m_bHasLines; }
    const std::vector<uint32_t>& GetLines() const { return m_lines; }
    const std::vector<CResRef>& GetPictures() const { return m_pictures; }
    const CResRef& GetPower() const { return m_power; }
    int32_t GetChapterNumber() const { return m_nChapter; }
    int32_t GetChapterSong() const { return m_nChapterSong; }
    int32_t GetNextVoiceLine() const { return m_nNextVoiceLine; }

    // For the wait of a multiplayer game.
    bool m_bWaiting = false;
    bool m_bRelease = false;
    CTavoshEngine* m_pReturnEngine = nullptr;

private:
    // Reads the table's lines, power, song and pictures; false when it has no lines.
    bool StartText(const CResRef& table);
    // Ends the text; a client with `signal` tells the host that it is done.
    void StopText(bool signal);
    // Hands the text to the menu, which scrolls it from now.
    void ResetMainPanel();
    void SwitchMainPanel(uint32_t background);
    // The background that a text screen's or a named dream's table names, and the menu that shows it.
    void ShowBackground(const CString& background, bool epilogue);
    void ChooseMusic();
    void PlayNextVoice();
    void ShowNextPicture();
    void FreePictures();
    // The host's wait for every player at the end of a text, and a client's for the host's word.
    void UpdateMultiplayerWait();
    // The host, after a dream at an inn, until every player has woken.
    void WaitForEveryPlayer();

    int32_t m_nEngineState = STATE_CHAPTER;
    // A client owes the host its end-of-text signal from the start of a text to its end, lines or not.
    bool m_bEndSignalOwed = false;
    int32_t m_nChapter = 0;
    CResRef m_table;
    // Also when a table gives an empty list: that is "no text shown".
    bool m_bHasLines = false;
    std::vector<uint32_t> m_lines;
    std::vector<CResRef> m_pictures;
    int32_t m_nPictureTimer = 0;
    int32_t m_nPictureIndex = 0;
    int32_t m_nNextVoiceLine = -1;
    CSound m_voice;
    bool m_bFirstFrame = false;
    CResRef m_power;
    int32_t m_nMusicCountdown = MUSIC_COUNTDOWN;
    int32_t m_nChapterSong = -1;
    CVidFont m_font;
    bool m_bCtrlKey = false;
    std::array<CKeyInfo, NUM_VIRTUAL_KEYS> m_aVirtualKeys{};
    std::array<int32_t, NUM_VIRTUAL_KEYS> m_aVirtualKeysFlags{};
};
