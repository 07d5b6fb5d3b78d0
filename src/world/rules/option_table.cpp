#include "world/rules/option_table.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

using O = CGameOptions;
using Conversion = OptionRow::Conversion;

constexpr const char* GAME = "Game Options";
constexpr const char* PROGRAM = "Program Options";
constexpr const char* GRAPHICS = "Graphics";
constexpr const char* MULTIPLAYER = "Multiplayer";
constexpr const char* FONTS = "Fonts";
constexpr bool CLAMPED = true;

constexpr int DISPLAY = O::CATEGORY_DISPLAY;
constexpr int SOUND = O::CATEGORY_SOUND;
constexpr int GAMEPLAY = O::CATEGORY_GAMEPLAY;
constexpr int FEEDBACK = O::CATEGORY_FEEDBACK;
constexpr int AUTO_PAUSE = O::CATEGORY_AUTO_PAUSE;

// ---- Conversions

constexpr int64_t SLIDER_TOP = 39;
constexpr int32_t SLOWEST_RATE = 30;  // frames a second
constexpr int32_t RATE_STEP = 10;

// The whole part. Scripts can hand over any number at all.
int64_t Whole(double value) { return std::abs(value) < 0x1p62 ? static_cast<int64_t>(value) : 0; }

constexpr Conversion PLAIN = {[](int64_t value, double, int32_t) { return double(value); },
                              [](double field, int32_t) { return Whole(field); }};
constexpr Conversion TOGGLE = {[](int64_t value, double, int32_t) { return double(value != 0); }, PLAIN.toMenu};
constexpr Conversion FROM_ONE = {[](int64_t value, double, int32_t) { return double(value + 1); },
                                 [](double field, int32_t) { return Whole(field) - 1; }};
constexpr Conversion TENTHS = {[](int64_t value, double, int32_t) { return double(value) / 10; },
                               [](double field, int32_t) { return Whole(float(field * 10)); }};
constexpr Conversion GAMMA_STEP = {[](int64_t value, double, int32_t) { return double(60 + 10 * value); },
                                   [](double field, int32_t) { return (Whole(field) - 60) / 10; }};
constexpr Conversion MOUSE_SCROLL = {
    [](int64_t value, double, int32_t) { return double(std::max<int64_t>(0, 2 * value)); },
    [](double field, int32_t) { return std::clamp<int64_t>(Whole(field) / 2, 0, 80); }};
constexpr Conversion KEY_SCROLL = {[](int64_t value, double, int32_t) { return double(132 * (value + 1) / 40 + 18); },
                                   [](double field, int32_t) { return SLIDER_TOP * (Whole(field) - 18) / 132; }};

// The operand is the field's value at the slider's top. Reading rounds up what setting has rounded down.
double FromSlider(int64_t value, double, int32_t top) { return double(value * top / SLIDER_TOP); }
int64_t ToSlider(double field, int32_t top) {
    const int64_t step = Whole(field) * SLIDER_TOP / top;
    return step == 0 ? 0 : std::min(step + 1, SLIDER_TOP);
}
constexpr Conversion TOOLTIP_DELAY = {FromSlider, ToSlider, 99};
constexpr Conversion VOLUME = {FromSlider, ToSlider, 100};
// Showing one of these sliders brings back the volumes that a fade has lowered.
int64_t ToLiveSlider(double field, int32_t top) {
    Game().ApplyVolumeSliders();
    return ToSlider(field, top);
}
constexpr Conversion LIVE_VOLUME = {FromSlider, ToLiveSlider, 100};

struct FontSteps {
    std::array<int32_t, 7> zooms;
    int32_t beyond;
};
FontSteps CurrentFontSteps() {
    if (g_pTavoshMivrel->IsTouchUI()) return {{100, 115, 130, 145, 160, 175, 190}, 145};
    return {{87, 96, 105, 114, 123, 132, 140}, 96};
}
double FromFontStep(int64_t step, double, int32_t) {
    const FontSteps steps = CurrentFontSteps();
    return IsIndexOf(steps.zooms, step) ? steps.zooms[static_cast<size_t>(step)] : steps.beyond;
}
int64_t ToFontStep(double zoom, int32_t) {
    const auto zooms = CurrentFontSteps().zooms;
    const auto found = std::find(zooms.begin(), zooms.end(), Whole(zoom));
    return found != zooms.end() ? found - zooms.begin() : std::ssize(zooms) / 2;
}
constexpr Conversion FONT_STEP = {FromFontStep, ToFontStep};

constexpr Conversion FULL_SCREEN = {nullptr, [](double, int32_t) -> int64_t { return g_pTavoshMivrel->FullScreen(); }};
int64_t ToGameSpeed(double, int32_t) {
    return std::min(CMivrel::TIMER_UPDATES_PER_SECOND / RATE_STEP - SLOWEST_RATE / RATE_STEP, 2);
}
constexpr Conversion GAME_SPEED = {nullptr, ToGameSpeed};

// One of a group of radio buttons.
constexpr Conversion Choice(int32_t meaning) {
    return {[](int64_t, double, int32_t own) { return double(own); },
            [](double field, int32_t own) -> int64_t { return Whole(field) == own; }, meaning};
}

constexpr Conversion Bit(int32_t mask) {
    return {[](int64_t on, double field, int32_t bit) { return double(on ? Whole(field) | bit : Whole(field) & ~bit); },
            [](double field, int32_t bit) { return Whole(field) & bit; }, mask};
}

// Setting is left to the row's effect, if it has one.
constexpr Conversion ReadOnly(Conversion conversion) { return {nullptr, conversion.toMenu, conversion.operand}; }

// ---- Side effects

CZorbelin* VisibleView() {
    const CGameArea* area = Game().GetVisibleArea();
    return area ? &area->GetView() : nullptr;
}

void LayOutAgain() {
    const CVidMode& mode = *g_pTavoshMivrel->GetVideoMode();
    g_pTavoshMivrel->OnResizeWindow(mode.GetWindowWidth(), mode.GetWindowHeight());
}

void SetFullScreen(O&, int32_t value) {
    if ((value != 0) != g_pTavoshMivrel->FullScreen()) g_pTavoshMivrel->OnAltEnter();
    LayOutAgain();
}

void ScaleInterface(O& options, int32_t) {
    TQWritePrivateProfileInt(GRAPHICS, "Scale UI", options.m_bScaleUI);
    LayOutAgain();
}

void UpdateDisplay(O& options, int32_t) { options.ApplyToDisplay(); }

void LockZoom(O& options, int32_t) {
    CZorbelin* view = VisibleView();
    if (!view) return;
    if (options.m_bZoomLock) view->SetZoom(options.GetNoZoom(), true);
    view->SetZoomEnabled(!options.m_bZoomLock);
}

void RefitView(O&, int32_t) {
    CZorbelin* view = VisibleView();
    if (view && Game().GetNumCharacters() > 0) view->SetViewPosition(view->m_ptViewPos.x, view->m_ptViewPos.y);
}

void RescaleWorld(O&, int32_t) {
    if (CZorbelin* view = VisibleView(); view && IsCampaignMode()) view->SetGameworldScalingZoom();
}

void ChangeCursors(O& options, int32_t) {
    if (!g_pTavoshMivrel->SupportsDblSizeCursor()) options.m_bDoubleSizeCursors = false;
    g_pTavoshMivrel->GetObjectCursor()->LoadShapes();
}

void ApplyVolumes(O&, int32_t) { Game().ApplyVolumeSliders(); }

void ChooseDifficulty(O& options, int32_t value) {
    if (!IsSessionClient()) options.SetDifficulty(static_cast<int32_t>(int64_t{value} + 1), true);
}

void ChooseStoryMode(O& options, int32_t value) {
    if (!IsSessionClient()) options.SetStoryMode(value != 0);
}

void RaiseLevelForNightmare(O& options, int32_t) {
    if (options.m_bNightmareMode) options.m_nDifficultyLevel = O::HIGHEST_LEVEL;
}

void ChooseGore(O& options, int32_t value) {
    if (options.m_goreAllowed) options.m_gore = value != 0;
}

void StoreCloudSaves(O&, int32_t value) { TQWritePrivateProfileInt(PROGRAM, "Cloud Saves Enabled", value); }

void ShowChatMenu(O& options, int32_t) {
    LuaCall("Zorbelin_SetOverlay", options.m_bChatMenu ? "MP_CHAT_OVERLAY" : nullptr);
}

void SetGameSpeed(O&, int32_t value) {
    CMivrel::TIMER_UPDATES_PER_SECOND = SLOWEST_RATE + RATE_STEP * std::clamp(value, 0, INT32_MAX / SLOWEST_RATE);
}

constexpr OptionRow ROWS[] = {
    // Display and interface
    {{}, {}, {DISPLAY, 9, FULL_SCREEN, SetFullScreen}},
    {&O::m_bHardwareCursor, {GRAPHICS, "Hardware Mouse Cursor"}, {DISPLAY, 13, TOGGLE, UpdateDisplay}},
    {&O::m_bScaleUI, {GRAPHICS, "Scale UI"}, {DISPLAY, 14, TOGGLE, ScaleInterface}},
    {&O::m_bSpriteOutlines, {GRAPHICS, "Use Sprite Outlines"}, {DISPLAY, 15, TOGGLE}},
    {&O::m_nFontZoom, {FONTS, "Zoom"}, {DISPLAY, 22, FONT_STEP}},
    {&O::m_fBlurAmount, {GRAPHICS, "Sprite Blur Amount"}, {DISPLAY, 23, TENTHS, UpdateDisplay}},
    {&O::m_bZoomLock, {GRAPHICS, "Zoom Lock"}, {DISPLAY, 36, TOGGLE, LockZoom}},
    {&O::m_bAlwaysDither, {GAME, "Always Dither"}, {DISPLAY, 52, TOGGLE}, "m_bAlwaysDither"},
    {&O::m_bShowCharacterHP, {GAME, "Show Character HP"}, {DISPLAY, 53, TOGGLE}},
    {&O::m_nCombatUI, {GAME, "Combat UI"}, {DISPLAY, 65, PLAIN}},
    {&O::m_bGreyscaleOnPause, {GRAPHICS, "Greyscale On Pause"}, {DISPLAY, 66, TOGGLE}},
    {&O::m_bCharacterHighlights, {GRAPHICS, "Use Character Highlights"}, {DISPLAY, 67, TOGGLE}},
    {&O::m_bBackend, {GRAPHICS, "Backend", 0, 1}, {DISPLAY, 68, TOGGLE}},
    {&O::m_bShowBlackSpace, {GRAPHICS, "Show Black Space"}, {DISPLAY, 69, TOGGLE, RefitView}},
    {&O::m_bLinearScaling, {GRAPHICS, "Use Linear Scaling"}, {DISPLAY, 70, TOGGLE, UpdateDisplay}},
    {&O::m_nGamma, {GRAPHICS, "Gamma", 50, 190, CLAMPED}, {DISPLAY, 71, GAMMA_STEP, UpdateDisplay}},
    {&O::m_nBrightnessCorrection, {PROGRAM, "Brightness Correction", 0, 5}, {DISPLAY, 72, PLAIN, UpdateDisplay}},
    {&O::m_bDoubleSizeCursors, {GRAPHICS, "Use Double Size Cursors"}, {DISPLAY, 73, TOGGLE, ChangeCursors}},
    {&O::m_bGameworldScaling, {GRAPHICS, "Gameworld Scaling"}, {DISPLAY, 74, TOGGLE, RescaleWorld}},
    {&O::m_bTouchActionBar, {PROGRAM, "Use Touch Actionbar"}, {DISPLAY, 75, TOGGLE}},

    // Sound
    {&O::m_soundAmbientVolume, {PROGRAM, "Volume Ambients", 0, 100, CLAMPED}, {SOUND, 1, VOLUME, ApplyVolumes}},
    {&O::m_soundFXVolume,
     {PROGRAM, "Volume SFX", 0, 100, CLAMPED},
     {SOUND, 2, VOLUME, ApplyVolumes},
     "m_soundFXVolume"},
    {&O::m_soundDialogVolume,
     {PROGRAM, "Volume Voices", 0, 100, CLAMPED},
     {SOUND, 3, LIVE_VOLUME, ApplyVolumes},
     "m_soundDialogVolume"},
    {&O::m_soundMusicVolume,
     {PROGRAM, "Volume Music", 0, 100, CLAMPED},
     {SOUND, 4, LIVE_VOLUME, ApplyVolumes},
     "m_soundMusicVolume"},
    {&O::m_displayVerbalText, {GAME, "Subtitles"}, {SOUND, 5, TOGGLE}, "m_displayVerbalText"},
    {&O::m_nAttackSounds, {GAME, "Attack Sounds"}, {SOUND, 6, TOGGLE}, "m_nAttackSounds"},
    {&O::m_soundFootStepsOn, {GAME, "Footsteps"}, {SOUND, 7, TOGGLE}, "m_soundFootStepsOn"},
    {&O::m_nCommandSoundsFrequency,
     {GAME, "Command Sounds Frequency", 1, 3},
     {SOUND, 8, Choice(3)},
     "m_nCommandSoundsFrequency"},
    {&O::m_nCommandSoundsFrequency, {}, {SOUND, 9, Choice(2)}},
    {&O::m_nCommandSoundsFrequency, {}, {SOUND, 10, Choice(1)}},
    {&O::m_soundMovieVolume, {PROGRAM, "Volume Movie", 0, 100, CLAMPED}, {SOUND, 22, VOLUME}, "m_soundMovieVolume"},
    {&O::m_nSelectionSoundsFrequency, {GAME, "Selection Sounds Frequency", 1, 3}, {SOUND, 58, Choice(3)}},
    {&O::m_nSelectionSoundsFrequency, {}, {SOUND, 59, Choice(2)}},
    {&O::m_nSelectionSoundsFrequency, {}, {SOUND, 60, Choice(1)}},

    // Gameplay
    {&O::m_toolTips, {PROGRAM, "Tooltips"}, {GAMEPLAY, 1, TOOLTIP_DELAY}, "m_toolTips"},
    {&O::m_scrollSpeed, {GAME, "Mouse Scroll Speed", 0, 80, CLAMPED}, {GAMEPLAY, 2, MOUSE_SCROLL}, "m_scrollSpeed"},
    {&O::m_nKeyBoardScrollAmount,
     {GAME, "Keyboard Scroll Speed", 18, 150},
     {GAMEPLAY, 3, KEY_SCROLL},
     "m_nKeyBoardScrollAmount"},
    {&O::m_guiFeedBackLevel, {}, {GAMEPLAY, 8, ReadOnly(FROM_ONE)}},
    {&O::m_locatorFeedBackLevel, {}, {GAMEPLAY, 9, ReadOnly(FROM_ONE)}},
    {&O::m_nDifficultyLevel, {GAME, "Difficulty Level"}, {GAMEPLAY, 12, ReadOnly(FROM_ONE), ChooseDifficulty}},
    {&O::m_gore, {GAME, "Memory Level"}, {GAMEPLAY, 19, ReadOnly(TOGGLE), ChooseGore}, "m_gore"},
    {&O::m_bInfravision, {GAME, "Infravision"}, {GAMEPLAY, 42, TOGGLE}, "m_bInfravision"},
    {&O::m_bWeatherEnabled, {GAME, "Weather"}, {GAMEPLAY, 47, TOGGLE}, "m_bWeatherEnabled"},
    {&O::m_bRestHealParty, {GAME, "Heal Party on Rest"}, {GAMEPLAY, 50, TOGGLE}, "m_bRestHealParty"},
    {&O::m_bMaximumHP, {GAME, "Maximum HP"}, {GAMEPLAY, 55, TOGGLE}},
    {&O::m_bThiefSneakAttack, {GAME, "3E Thief Sneak Attack"}, {GAMEPLAY, 57, TOGGLE}},
    {&O::m_bNightmareMode, {}, {GAMEPLAY, 59, TOGGLE, RaiseLevelForNightmare}},
    {&O::m_nCloudSaves, {PROGRAM, "Cloud Saves Enabled"}, {GAMEPLAY, 60, PLAIN, StoreCloudSaves}},
    {&O::m_bSuppressExtraDifficultyDamage, {GAME, "Suppress Extra Difficulty Damage"}, {GAMEPLAY, 64, PLAIN}},
    {&O::m_bStoryMode, {}, {GAMEPLAY, 65, ReadOnly(TOGGLE), ChooseStoryMode}},
    {&O::m_bRenderExploredMap, {GAME, "Render Explored Map"}, {GAMEPLAY, 66, TOGGLE}},
    {&O::m_bChatMenu, {MULTIPLAYER, "Enable Chat Menu"}, {GAMEPLAY, 67, TOGGLE, ShowChatMenu}},
    {&O::m_bRangedWeaponSwitching, {GAME, "Ranged Weapon Switching"}, {GAMEPLAY, 68, PLAIN}},
    {&O::m_bAlwaysRun, {GAME, "Always Run"}, {GAMEPLAY, 69, TOGGLE}},
    {&O::m_bSmoothAreaTransitions, {GAME, "Smooth Area Transitions"}, {GAMEPLAY, 70, TOGGLE}},
    {{}, {}, {GAMEPLAY, 71, GAME_SPEED, SetGameSpeed}},
    {&O::m_bShowEnemyHealth, {GAME, "Show Enemy Health Status"}, {GAMEPLAY, 72, TOGGLE}},

    // Feedback and selection
    {&O::m_guiFeedBackLevel, {GAME, "GUI Feedback Level", 1, 6}, {FEEDBACK, 8, FROM_ONE}, "m_guiFeedBackLevel"},
    {&O::m_locatorFeedBackLevel, {GAME, "Locator Feedback Level", 1, 6}, {FEEDBACK, 9, FROM_ONE}},
    {&O::m_nEffectTextLevel, {GAME, "Effect Text Level"}, {FEEDBACK, 10, Bit(0x1)}, "m_nEffectTextLevel"},
    {&O::m_nEffectTextLevel, {}, {FEEDBACK, 11, Bit(0x2)}},
    {&O::m_nEffectTextLevel, {}, {FEEDBACK, 12, Bit(0x4)}},
    {&O::m_nEffectTextLevel, {}, {FEEDBACK, 13, Bit(0x8)}},
    {&O::m_nEffectTextLevel, {}, {FEEDBACK, 14, Bit(0x20)}},
    {&O::m_nEffectTextLevel, {}, {FEEDBACK, 15, Bit(0x10)}},
    {&O::m_bColorCircles, {GAME, "Color Circles"}, {FEEDBACK, 38, TOGGLE}},
    {&O::m_bOverConfirmEverything, {GAME, "Over Confirm Everything"}, {FEEDBACK, 41, TOGGLE}},
    {&O::m_bDisableCosmeticAttacks, {PROGRAM, "Disable Cosmetic Attacks"}, {FEEDBACK, 43, TOGGLE}},
    {&O::m_bJournalPopups, {GAME, "Journal Popups"}, {FEEDBACK, 44, TOGGLE}},
    {&O::m_bClassicSelectionCircles, {GAME, "Classic Selection Circles"}, {FEEDBACK, 45, TOGGLE}},

    // Automatic pauses
    {&O::m_nAutoPauseState, {GAME, "Auto Pause State"}, {AUTO_PAUSE, 1, Bit(0x4)}, "m_nAutoPauseState"},
    {&O::m_nAutoPauseState, {}, {AUTO_PAUSE, 2, Bit(0x8)}},
    {&O::m_nAutoPauseState, {}, {AUTO_PAUSE, 3, Bit(0x10)}},
    {&O::m_nAutoPauseState, {}, {AUTO_PAUSE, 4, Bit(0x2)}},
    {&O::m_nAutoPauseState, {}, {AUTO_PAUSE, 5, Bit(0x1)}},
    {&O::m_nAutoPauseState, {}, {AUTO_PAUSE, 13, Bit(0x20)}},
    {&O::m_nAutoPauseState, {}, {AUTO_PAUSE, 25, Bit(0x40)}},
    {&O::m_nAutoPauseState, {}, {AUTO_PAUSE, 26, Bit(0x80)}},
    {&O::m_nAutoPauseState, {}, {AUTO_PAUSE, 31, Bit(0x200)}},
    {&O::m_nAutoPauseState, {}, {AUTO_PAUSE, 34, Bit(0x400)}},
    {&O::m_bAutoPauseCenter, {GAME, "Auto Pause Center"}, {AUTO_PAUSE, 37, TOGGLE}, "m_bAutoPauseCenter"},

    // In no menu, but open to the scripts
    {&O::m_soundVoicesNo, {}, {}, "m_soundVoicesNo"},
    {&O::m_graphicsTranslucentShadows, {PROGRAM, "Translucent Shadows"}, {}, "m_graphicsTranslucentShadows"},
    {&O::m_graphicsForceMirroringOff, {}, {}, "m_graphicsForceMirroringOff"},
    {&O::m_graphicsTranslucentEffects, {}, {}, "m_graphicsTranslucentEffects"},
    {&O::m_nBoredTime, {GAME, "Bored Timeout"}, {}, "m_nBoredTime"},
    {&O::m_nTutorialState, {GAME, "Tutorial State"}, {}, "m_nTutorialState"},
    {&O::m_nDifficultyMultiplier, {}, {}, "m_nDifficultyMultiplier"},
    {&O::m_nMPDifficultyMultiplier, {}, {}, "m_nMPDifficultyMultiplier"},
    {&O::m_bStupidQuickItemStuff, {GAME, "Quick Item Mapping"}, {}, "m_bStupidQuickItemStuff"},
    {&O::m_bCheatsEnabled, {GAME, "Cheats"}, {}, "m_bCheatsEnabled"},
    {&O::m_bEnvironmentalAudio, {GAME, "Environmental Audio"}, {}, "m_bEnvironmentalAudio"},
    {&O::m_bTerrainHugging, {GAME, "Terrain Hugging"}, {}, "m_bTerrainHugging"},
    {&O::m_bHPOverHead, {GAME, "HP Over Head"}, {}, "m_bHPOverHead"},
    {&O::m_bDebugMode, {PROGRAM, "Debug Mode"}, {}, "m_bDebugMode"},
    {&O::m_bForceDialogPause, {GAME, "Force Dialog Pause"}, {}, "m_bForceDialogPause"},
    {&O::m_bUse3dAnimations, {}, {}, "m_bUse3dAnimations"},
    {&O::m_bCriticalHitScreenShake, {GAME, "Critical Hit Screen Shake"}, {}, "m_bCriticalHitScreenShake"},
    {&O::m_bHotkeysOnToolTips, {GAME, "Hotkeys On Tooltips"}, {}, "m_bHotkeysOnToolTips"},
    {&O::m_bVeryLowPerformance, {GAME, "Low End Machine 2"}, {}, "m_bVeryLowPerformance"},
    {&O::m_bDisplayExtraCombatInfo, {GAME, "Extra Combat Info"}, {}, "m_bDisplayExtraCombatInfo"},
    {&O::m_nAreaEffectsDensity, {GAME, "Area Effects Density", 25, 250}, {}, "m_nAreaEffectsDensity"},
    {&O::m_bDuplicateFloatingText, {GAME, "Duplicate Floating Text"}, {}, "m_bDuplicateFloatingText"},
    {&O::m_bConfirmDialog, {GAME, "Confirm Dialog"}, {}, "m_bConfirmDialog"},
    {&O::m_bRenderFrameTimes, {GRAPHICS, "Render Frame Times"}, {}, "m_bRenderFrameTimes"},
    {&O::m_bDisableCastingGlows, {GAME, "Disable Casting Glows"}, {}, "m_bDisableCastingGlows"},
    {&O::m_bLowMemSounds1, {GAME, "Low Mem Sounds 1"}, {}, "m_bLowMemSounds1"},
    {&O::m_bLowMemSounds2, {GAME, "Low Mem Sounds 2"}, {}, "m_bLowMemSounds2"},
    {&O::m_bDisableVEFVidCells, {GAME, "Disable VEFVidCells"}, {}, "m_bDisableVEFVidCells"},
    {&O::m_bDisableDisplayText, {GAME, "Disable Display Text"}, {}, "m_bDisableDisplayText"},
    {&O::m_nAreaEffectsRefreshProb, {GAME, "Area Effects Refresh Probability"}, {}, "m_nAreaEffectsRefreshProb"},

    // Only in the option store
    {&O::m_goreAllowed, {GAME, "Memory Access"}},
    {&O::m_bUIEditMode, {PROGRAM, "UI Edit Mode"}},
    {&O::m_bAllowSpacebarInDialog, {GRAPHICS, "Allow Spacebar In Dialog"}},
    {&O::m_bShowActionBarHelp, {GAME, "Show Actionbar Help"}},
    {&O::m_bAllLearnSpellInfo, {GAME, "All Learn Spell Info"}},
    {&O::m_bShortPregenDescription, {PROGRAM, "Short Pregen Description"}},
    {&O::m_bFilterGames, {GAME, "Filter Games"}},
    {&O::m_nStringBuffer, {PROGRAM, "String Buffer"}},
    {&O::m_nActiveCampaign, {PROGRAM, "Active Campaign"}},
    {&O::m_bNeverShowNuisanceVNQ, {PROGRAM, "Never Show Nuisance VNQ"}},
    {&O::m_bNeverShowNuisanceOVK, {PROGRAM, "Never Show Nuisance OVK"}},
    {&O::m_bNightmareBonusXP, {GAME, "Nightmare Bonus XP"}},
    {&O::m_bNightmareBonusGold, {GAME, "Nightmare Bonus Gold"}},
    {&O::m_bClericRangerSpells, {GAME, "Cleric Ranger Spells"}},
    {&O::m_bEnhancedPathFinding, {GAME, "Enhanced Path Finding"}},
    {&O::m_bDisableBanters, {MULTIPLAYER, "Disable Banters"}},
    {&O::m_bSynchronizedAIUpdates, {PROGRAM, "Synchronized AI Updates", INT32_MIN, INT32_MAX, false, GAME}},
    {&O::m_nCrowdLimit, {GAME, "Super Atomic Speed Fighting Action"}},
    {&O::m_bPausingMap, {GAME, "Pausing Map"}},
    {&O::m_bShowDateOnPause, {GAME, "Show Date On Pause"}},
    {&O::m_nHealthBarSettings, {GAME, "Health Bar Settings"}},
    {&O::m_bShowTriggersOnTab, {GAME, "Show Triggers On Tab"}},
    {&O::m_bRenderTravelRegions, {GAME, "Render Travel Regions"}},
    {&O::m_nSmartRadius, {GAME, "Smart Radius"}},
    {&O::m_bReverseMouseWheelZoom, {GAME, "Reverse Mouse Wheel Zoom"}},
    {&O::m_bDisableAreaMapZoom, {GAME, "Disable Area Map Zoom"}},
    {&O::m_bDisableFootStepsDuringCombat, {GAME, "Disable Foot Steps During Combat"}},
    {&O::m_bDisablePlacedSoundsDuringCombat, {GAME, "Disable Placed Sounds During Combat"}},
    {&O::m_bEnableFog, {GAME, "Enable Fog"}},
    {&O::m_bFasterBlur, {GAME, "Faster Blur"}},
    {&O::m_bDisableVVCSounds, {GAME, "Disable VVC Sounds"}},
    {&O::m_bAutomatedSpeedAdjustment, {GAME, "Automated Speed Adjustment"}},
    {&O::m_nAutomatedCastingGlows, {GAME, "Automated Diable Casting Glows"}},
    {&O::m_nAutomatedVeryLowPerformance, {GAME, "Automated Very Low Performance"}},
    {&O::m_nAutomatedLowPerformance, {GAME, "Automated Low Performance"}},
    {&O::m_nAutomatedVEFVidCells, {GAME, "Automated Disable VEFVidCells"}},
    {&O::m_nAutomatedFootSteps, {GAME, "Automated Foot Steps"}},
    {&O::m_nAutomatedAttackSounds, {GAME, "Automated Attack Sounds"}},
    {&O::m_nAutomated3dAnimations, {GAME, "Automated 3D Animations"}},
    {&O::m_nAutomatedVVCSounds, {GAME, "Automated Disable VVC Sounds"}},
    {&O::m_nAutomatedTranslucentShadows, {GAME, "Automated Translucent Shadows"}},
    {&O::m_nAutomatedDisableBrightest, {GAME, "Automated Disable Brightest"}},
    {&O::m_nAutomatedLimitTransparency, {GAME, "Automated Limit Transparency"}},
    {&O::m_nAutomatedMidLevelBrighten, {GAME, "Automated Mid Level Brighten"}},
    {&O::m_nAutomatedHighLevelBrighten, {GAME, "Automated High Level Brighten"}},
    {&O::m_nAutomatedFasterBlur, {GAME, "Automated Faster Blur"}},
    {&O::m_bDeveloperMode, {PROGRAM, "Developer Mode"}},
    {&O::m_bDebugActionQueue, {GAME, "Debug Action Queue"}},
    {&O::m_bWildSurgeKeys, {GAME, "WILD SURGE KEYS"}},
    {&O::m_bRenderActions, {GAME, "Render Actions"}},
    {&O::m_bRenderPath, {GAME, "Render Path"}},
    {&O::m_bRenderSearchMap, {GAME, "Render Search Map"}},
    {&O::m_bRenderDynamicSearchMap, {GAME, "Render Dynamic Search Map"}},
};

}  // namespace

std::span<const OptionRow> OptionRows() { return ROWS; }

double OptionField::Get(const CGameOptions& options) const {
    const auto get = [&](auto member) -> double {
        if constexpr (std::is_member_pointer_v<decltype(member)>) return options.*member;
        return 0;
    };
    return std::visit(get, m_member);
}

void OptionField::Set(CGameOptions& options, double value) const {
    const auto set = [&](auto member) {
        if constexpr (std::is_member_pointer_v<decltype(member)>) {
            using T = std::remove_reference_t<decltype(options.*member)>;
            options.*member = std::is_integral_v<T> ? static_cast<T>(Whole(value)) : static_cast<T>(value);
        }
    };
    std::visit(set, m_member);
}
