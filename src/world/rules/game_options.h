// The player's options, as the game uses them. Each initialiser is the option's default; option_table.cpp says where it
// is stored and how the menus and scripts reach it. Switches that the scripts can set to any number are integers.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/string.h"

class CGameOptions {
public:
    enum Category { CATEGORY_DISPLAY = 6, CATEGORY_SOUND, CATEGORY_GAMEPLAY, CATEGORY_FEEDBACK, CATEGORY_AUTO_PAUSE };

    // What SetDifficulty takes. The first two and the last two each share a level.
    enum Difficulty {
        DIFFICULTY_STORY = 1,
        DIFFICULTY_EASY,
        DIFFICULTY_NORMAL,
        DIFFICULTY_CORE,
        DIFFICULTY_HARD,
        DIFFICULTY_INSANE,
        DIFFICULTY_NIGHTMARE,
    };
    static constexpr int32_t HIGHEST_LEVEL = 5;

    // The defaults for this engine mode and kind of interface.
    static CGameOptions Defaults();
    // From and to the option store. What has not changed since is not written over, for the scripts write there too.
    void Load();
    void Save();

    // ---- The menus

    // In the units of the menu's slider or toggle. What is no option reads as 0 and cannot be set.
    int32_t GetOption(int id, int category);
    void SetOption(int id, int32_t value, int category);

    // Added to the usual font zoom on a touch interface.
    static int32_t GetTouchFontBonus();

    uint32_t m_toolTips = 15;   // the delay in frames; 99 is never
    int32_t m_nFontZoom = 114;  // percent
    bool m_bUIEditMode = false;
    int32_t m_bHotkeysOnToolTips = 1;
    int32_t m_nCombatUI = 2;
    bool m_bOverConfirmEverything = false;
    bool m_bConfirmDialog = false;
    bool m_bAllowSpacebarInDialog = false;
    bool m_bTouchActionBar = false;
    bool m_bShowActionBarHelp = true;
    bool m_bJournalPopups = true;
    bool m_bChatMenu = true;
    bool m_bAllLearnSpellInfo = false;
    bool m_bShortPregenDescription = true;
    bool m_bFilterGames = true;
    int32_t m_nStringBuffer = 512;  // lines of the message log
    int32_t m_nActiveCampaign = 0;
    bool m_bNeverShowNuisanceVNQ = false;
    bool m_bNeverShowNuisanceOVK = false;
    int32_t m_nCloudSaves = 0;

    // ---- Difficulty

    // The level, 1 to 5. Unless it is wanted `raw`, the story and nightmare modes count as the two ends.
    int32_t GetDifficulty(bool raw = false) const;
    // The Difficulty that gives the present state.
    int32_t GetDifficultyValue() const;
    // Nightmare mode, once on, is only ended by SetNightmareMode.
    void SetDifficulty(int32_t value, bool modesFollow);
    void SetStoryMode(bool on);
    void SetNightmareMode(bool on);

    int32_t m_nDifficultyLevel = 2;
    int32_t m_nDifficultyMultiplier = 0;    // percent
    int32_t m_nMPDifficultyMultiplier = 0;  // as last announced to the other players
    bool m_bStoryMode = false;
    bool m_bNightmareMode = false;
    bool m_bNightmareBonusXP = false;
    bool m_bNightmareBonusGold = false;
    int32_t m_bSuppressExtraDifficultyDamage = 0;

    // ---- Rules

    uint32_t m_gore = 1;
    uint32_t m_goreAllowed = 1;
    uint32_t m_bInfravision = 0;
    int32_t m_bWeatherEnabled = 1;
    int32_t m_bRestHealParty = 0;
    bool m_bMaximumHP = true;
    bool m_bThiefSneakAttack = false;
    bool m_bClericRangerSpells = true;
    int32_t m_bRangedWeaponSwitching = 0;
    uint32_t m_bStupidQuickItemStuff = 1;
    bool m_bAlwaysRun = false;
    bool m_bEnhancedPathFinding = false;
    int32_t m_bTerrainHugging = 0;
    bool m_bSmoothAreaTransitions = true;
    bool m_bDisableBanters = false;
    bool m_bSynchronizedAIUpdates = true;
    int32_t m_nCrowdLimit = 0;  // 0: none
    uint32_t m_nBoredTime = 3000;
    uint32_t m_nTutorialState = 1;

    // ---- Pausing

    uint32_t m_nAutoPauseState = 0;  // a bit for each cause
    uint32_t m_bAutoPauseCenter = 1;
    int32_t m_bForceDialogPause = 0;
    bool m_bPausingMap = false;
    bool m_bShowDateOnPause = false;

    // ---- Feedback

    uint32_t m_displayVerbalText = 1;
    uint32_t m_guiFeedBackLevel = 5;
    uint32_t m_locatorFeedBackLevel = 3;
    uint32_t m_nEffectTextLevel = 0x3E;  // a bit for each kind of line
    int32_t m_bDisplayExtraCombatInfo = 0;
    int32_t m_bDuplicateFloatingText = 1;
    int32_t m_bHPOverHead = 0;
    bool m_bShowCharacterHP = true;
    bool m_bShowEnemyHealth = false;
    uint8_t m_nHealthBarSettings = 0;
    bool m_bColorCircles = false;
    bool m_bClassicSelectionCircles = false;
    bool m_bDisableCosmeticAttacks = false;
    int32_t m_bCriticalHitScreenShake = 1;
    bool m_bShowTriggersOnTab = false;
    bool m_bRenderTravelRegions = false;
    bool m_bRenderExploredMap = false;

    // ---- Scrolling and zoom

    // The zoom at which an area shows at its own size.
    float GetNoZoom() const;

    uint32_t m_scrollSpeed = 40;
    uint32_t m_nKeyBoardScrollAmount = 36;
    int32_t m_nSmartRadius = 0;
    bool m_bZoomLock = false;
    bool m_bGameworldScaling = true;
    bool m_bReverseMouseWheelZoom = false;
    bool m_bDisableAreaMapZoom = false;
    bool m_bShowBlackSpace = true;

    // ---- Sound; volumes in percent

    uint32_t m_soundMusicVolume = 40;
    uint32_t m_soundFXVolume = 80;
    uint32_t m_soundDialogVolume = 100;
    uint32_t m_soundAmbientVolume = 40;
    uint32_t m_soundMovieVolume = 90;
    uint32_t m_soundFootStepsOn = 1;
    uint32_t m_soundVoicesNo = 0;
    uint32_t m_nAttackSounds = 1;
    uint32_t m_nCommandSoundsFrequency = 2;
    uint32_t m_nSelectionSoundsFrequency = 3;
    int32_t m_bEnvironmentalAudio = 1;
    bool m_bDisableFootStepsDuringCombat = true;
    bool m_bDisablePlacedSoundsDuringCombat = true;

    // ---- Graphics

    // Hands the video mode the options that it keeps for itself.
    void ApplyToDisplay() const;

    int32_t m_nGamma = 100;  // percent
    int32_t m_nBrightnessCorrection = 0;
    float m_fBlurAmount = 5.0f;
    uint32_t m_bAlwaysDither = 1;
    bool m_bLinearScaling = true;
    bool m_bScaleUI = false;
    bool m_bHardwareCursor = true;
    bool m_bDoubleSizeCursors = false;
    bool m_bSpriteOutlines = true;
    bool m_bCharacterHighlights = false;
    bool m_bGreyscaleOnPause = false;
    bool m_bBackend = false;
    bool m_bEnableFog = true;
    bool m_bFasterBlur = false;
    uint32_t m_graphicsTranslucentShadows = 1;
    uint32_t m_graphicsForceMirroringOff = 0;
    uint32_t m_graphicsTranslucentEffects = 0;

    // ---- Slow machines

    int32_t m_bUse3dAnimations = 1;
    int32_t m_bVeryLowPerformance = 0;
    bool m_bLowPerformance = false;
    uint16_t m_nAreaEffectsDensity = 100;
    uint16_t m_nAreaEffectsRefreshProb = 100;
    int32_t m_bDisableCastingGlows = 0;
    int32_t m_bDisableVEFVidCells = 0;
    bool m_bDisableVVCSounds = false;
    int32_t m_bDisableDisplayText = 0;
    int32_t m_bLowMemSounds1 = 0;
    int32_t m_bLowMemSounds2 = 0;
    // Turns features off while the frame rate is below their thresholds, which are percentages of the full rate.
    bool m_bAutomatedSpeedAdjustment = false;
    int32_t m_nAutomatedCastingGlows = 40;
    int32_t m_nAutomatedVeryLowPerformance = 30;
    int32_t m_nAutomatedLowPerformance = 60;
    int32_t m_nAutomatedVEFVidCells = 30;
    int32_t m_nAutomatedFootSteps = 70;
    int32_t m_nAutomatedAttackSounds = 50;
    int32_t m_nAutomated3dAnimations = 80;
    int32_t m_nAutomatedVVCSounds = 60;
    int32_t m_nAutomatedTranslucentShadows = 50;
    int32_t m_nAutomatedDisableBrightest = 40;
    int32_t m_nAutomatedLimitTransparency = 40;
    int32_t m_nAutomatedMidLevelBrighten = 60;
    int32_t m_nAutomatedHighLevelBrighten = 80;
    int32_t m_nAutomatedFasterBlur = 70;

    // ---- Debugging

    int32_t m_bCheatsEnabled = 0;
    int32_t m_bDebugMode = 0;
    bool m_bDeveloperMode = false;
    bool m_bDebugActionQueue = false;
    bool m_bWildSurgeKeys = false;
    int32_t m_bRenderActions =
        0;  // whose plans are drawn: 1 and 2 the party's, 3 and 4 all in debug mode; 1 and 3 only while paused
    bool m_bRenderPath = false;
    bool m_bRenderSearchMap = false;
    bool m_bRenderDynamicSearchMap = false;
    bool m_bRenderFrameTimes = false;

private:
    std::vector<double> m_stored;  // by row of the table, as last loaded or saved
};

// The multiplier in force: in a session, the host's.
int32_t DifficultyPercent();

template <class Number>
Number ScaledByDifficulty(Number value) {
    return value + value * DifficultyPercent() / 100;
}
