// The journal: its quests and entries are the menu's own work, from the game's journal and variables. The screen
// stands the world still, fills the protagonist's tokens, and hands the menu every global variable as it opens.
#pragma once

#include <cstdint>

#include "screens/ingame/screen_frame.h"

class CScreenJournal : public CScreenFrame {
public:
    // What the campaign's bestiary learns from the journal being opened.
    static constexpr int32_t BEAST_LADY = 38;

    CScreenJournal();

    // Runs "initQuests()", then hands each global to onSetGlobal with initializedSpeedy set.
    void ForceQuestListUpdate();
    void CheckBeastSpecialCases();
    void EnableMainPanel(bool enable);

    void EngineActivated() override;
    void EngineDeactivated() override;
    void OnPortraitLClick(uint32_t portrait) override;
};
