// The engine's objects as the menus reach them: each member lands on its own field or operation.
#include <gtest/gtest.h>

#include "app/tavosh_mivrel.h"
#include "foundation/options.h"
#include "lua/script_result.h"
#include "screens/front/options_screen.h"
#include "screens/world/world_screen.h"
#include "support/engine_mode.h"
#include "support/game/test_objects.h"
#include "ui/interaction.h"
#include "world/rules/game_options.h"
#include "world/rules/journal.h"
#include "world/rules/variable_hash.h"
#include "world/script/group.h"

namespace {

using Cases = std::initializer_list<std::pair<std::string, std::string>>;

void Expect(Cases cases) {
    for (const auto& [source, expected] : cases) EXPECT_EQ(ResultOf(source), expected) << source;
}

class Bindings : public ObjectsTest {};

// ---- Options

struct OptionRow {
    const char* name;
    int64_t (*read)(const CGameOptions&);
};
#define ROW(member)                                                                               \
    {                                                                                             \
#member, [](const CGameOptions& options) { return static_cast<int64_t>(options.member); } \
    }

// Every bound field but the two that take booleans.
constexpr OptionRow NUMBER_OPTIONS[] = {
    ROW(m_gore),
    ROW(m_scrollSpeed),
    ROW(m_displayVerbalText),
    ROW(m_guiFeedBackLevel),
    ROW(m_soundMusicVolume),
    ROW(m_soundFXVolume),
    ROW(m_soundDialogVolume),
    ROW(m_soundMovieVolume),
    ROW(m_soundFootStepsOn),
    ROW(m_soundVoicesNo),
    ROW(m_graphicsTranslucentShadows),
    ROW(m_graphicsForceMirroringOff),
    ROW(m_graphicsTranslucentEffects),
    ROW(m_toolTips),
    ROW(m_nBoredTime),
    ROW(m_nCommandSoundsFrequency),
    ROW(m_bAlwaysDither),
    ROW(m_nKeyBoardScrollAmount),
    ROW(m_nEffectTextLevel),
    ROW(m_nTutorialState),
    ROW(m_nAttackSounds),
    ROW(m_nAutoPauseState),
    ROW(m_bAutoPauseCenter),
    ROW(m_nDifficultyMultiplier),
    ROW(m_nMPDifficultyMultiplier),
    ROW(m_bInfravision),
    ROW(m_bStupidQuickItemStuff),
    ROW(m_bWeatherEnabled),
    ROW(m_bCheatsEnabled),
    ROW(m_bEnvironmentalAudio),
    ROW(m_bRestHealParty),
    ROW(m_bTerrainHugging),
    ROW(m_bHPOverHead),
    ROW(m_bDebugMode),
    ROW(m_bForceDialogPause),
    ROW(m_bUse3dAnimations),
    ROW(m_bCriticalHitScreenShake),
    ROW(m_bHotkeysOnToolTips),
    ROW(m_bVeryLowPerformance),
    ROW(m_bDisplayExtraCombatInfo),
    ROW(m_nAreaEffectsDensity),
    ROW(m_bDuplicateFloatingText),
    ROW(m_bDisableCastingGlows),
    ROW(m_bLowMemSounds1),
    ROW(m_bLowMemSounds2),
    ROW(m_bDisableVEFVidCells),
    ROW(m_bDisableDisplayText),
    ROW(m_nAreaEffectsRefreshProb),
};
#undef ROW

TEST_F(Bindings, EachOptionIsTheFieldOfItsName) {
    // A different value for each, so that two names on one field show.
    int64_t value = 1000;
    for (const auto& [name, read] : NUMBER_OPTIONS) {
        LuaRun(FormatString("gameOptions.%s = %lld", name, static_cast<long long>(++value)).str());
        EXPECT_EQ(read(Options()), value) << name;
        EXPECT_EQ(ResultOf(FormatString("return gameOptions.%s", name).str()), std::to_string(value)) << name;
    }
    LuaRun("gameOptions.m_bConfirmDialog = true gameOptions.m_bRenderFrameTimes = false");
    EXPECT_TRUE(Options().m_bConfirmDialog);
    LuaRun("gameOptions.m_bConfirmDialog = false gameOptions.m_bRenderFrameTimes = true");
    EXPECT_FALSE(Options().m_bConfirmDialog);
    EXPECT_TRUE(Options().m_bRenderFrameTimes);
}

TEST_F(Bindings, AnOptionKeepsItsWidthAndStaysOutOfTheOptionStore) {
    const CString storedSpeed = TQGetPrivateProfileString("Game Options", "Mouse Scroll Speed");
    Expect({
        {"gameOptions.m_scrollSpeed = -1 return gameOptions.m_scrollSpeed", "4294967295"},
        {"gameOptions.m_bWeatherEnabled = 4294967295 return gameOptions.m_bWeatherEnabled", "-1"},
        {"gameOptions.m_bWeatherEnabled = 2.7 return gameOptions.m_bWeatherEnabled", "2"},
        {"gameOptions.m_nAreaEffectsDensity = 65537 return gameOptions.m_nAreaEffectsDensity", "1"},
        {"gameOptions.m_nDifficultyMultiplier = -25 return gameOptions.m_nDifficultyMultiplier", "-25"},
        {"gameOptions.m_bConfirmDialog = 1",
         "invalid type in variable assignment.\n     value is 'number'; 'boolean' expected.\n"},
        {"gameOptions.m_bConfirmDialog = true return gameOptions.m_bConfirmDialog", "true"},
        {"return CGameOptions.m_gore", "invalid 'self' in accessing variable 'm_gore'"},
    });
    EXPECT_EQ(TQGetPrivateProfileString("Game Options", "Mouse Scroll Speed"), storedSpeed);
}

// ---- The clock

TEST_F(Bindings, TheClockGivesTheHourAndItsConstants) {
    const std::pair<uint32_t, const char*> hours[] = {{4499, "0"}, {4500, "1"}, {107999, "23"}, {108000, "0"}};
    for (const auto& [time, hour] : hours) {
        Game().m_worldTime.m_gameTime = time;
        EXPECT_EQ(ResultOf("return timer:GetCurrentHour()"), hour) << time;
        EXPECT_EQ(ResultOf("return timer:GetCurrentTime()"), std::to_string(time));
    }
    Expect({
        {"return CTimerWorld.TIME_DUSK, timer.TIME_DUSK", "94500,94500"},
        {"return timer.TIME_DAWN, timer.TIME_DAY, timer.TIME_NIGHT, timer.TIMESCALE_HOUR_PER_DAY",
         "27000,31500,99000,24"},
        {"timer.TIME_DAWN = 1", "variable 'TIME_DAWN' is read-only"},
        {"return timer == game:GetWorldTimer(), gameOptions == game:GetOptions()", "true,true"},
    });

    // A jump of a minute or less is no jump.
    Game().m_worldTime.m_gameTime = 108000 + 1000;
    LuaRun("timer:AdvanceCurrentTime(1900)");
    EXPECT_EQ(Game().m_worldTime.m_gameTime, 108000u + 1000);
}

// ---- The game object

TEST_F(Bindings, TheGamesFieldsAreReadAndWrittenAtTheirWidth) {
    PlaceMember(0);
    PlaceMember(1);
    Game().m_party.gold = 1234;
    Game().m_party.overflowCount = 2;
    Game().m_party.partyAI = false;
    Game().m_campaign.m_bonusCampaign = true;

    Expect({
        {"return game:GetPartyGold(), game:GetNumCharacters(), game:GetCharacterOverflowCount()", "1234,2,2"},
        {"return game:GetPartyAI(), game:GetMissionPackInfoZQJ(), game:IsClient()", "false,true,false"},
        {"game:SetIconIndex(300) return game:GetIconIndex()", "44"},
        {"game:SetFormation(-1) return game:GetFormation()", "-1"},
        {"game:SetFormation(65538) return game:GetFormation()", "2"},
        {"game:SetState(2) return game:GetState()", "2"},
        {"game:SetAlwaysRun(true) return game:GetAlwaysRun()", "true"},
        {"return buttonArray == game:GetButtonArray()", "true"},
    });
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickObject);
    EXPECT_TRUE(Options().m_bAlwaysRun);

    LuaRun("game:SetTempCursor(260) game:SetAlwaysRun(false)");
    EXPECT_EQ(Game().m_pointer.tempCursor, 4);
    EXPECT_FALSE(Options().m_bAlwaysRun);
}

TEST_F(Bindings, TheMenusSwitchesFlipAndTheColoursAreCounted) {
    Game().m_party.partyAI = true;
    Options().m_nHealthBarSettings = 0x01;
    Expect({
        {"return game:ToggleAI(), aiButtonToggle, game:GetPartyAI()", "false,0,false"},
        {"return game:ToggleAI(), aiButtonToggle", "true,1"},
        {"return game:GetPaletteSize(1), game:GetPaletteSize(3), game:GetPaletteSize(4), game:GetPaletteSize(6), "
         "game:GetPaletteSize(7)",
         "126,52,-1,32,-1"},
    });
    LuaRun("game:ToggleHealthbar(3)");
    EXPECT_EQ(Options().m_nHealthBarSettings, 0x09);
    LuaRun("game:ToggleHealthbar(3) game:ToggleHealthbar(8) game:ToggleHealthbar(-1)");
    EXPECT_EQ(Options().m_nHealthBarSettings, 0x01);
}

TEST_F(Bindings, ThereAreSavesToContinueOnDiskOrInTheCloud) {
    Options().m_nCloudSaves = 0;
    EXPECT_EQ(ResultOf("return game:HasSaveGames()"), "false");
    Options().m_nCloudSaves = 1;
    EXPECT_EQ(ResultOf("return game:HasSaveGames()"), "true");
}

TEST_F(Bindings, ATooltipsKeyHintFollowsItsOption) {
    Options().m_bHotkeysOnToolTips = 1;
    EXPECT_EQ(ResultOf("return CZorToolTip:FormatTooltipPrefix('x', -1, -1)"), "x : ");
    Options().m_bHotkeysOnToolTips = 0;
    EXPECT_EQ(ResultOf("return CZorToolTip:FormatTooltipPrefix('x', -1, -1)"), "");
    EXPECT_EQ(ResultOf("return CZorToolTip.FormatTooltipPrefix(cursor, 'x', 1, 1)"),
              "error in function 'FormatTooltipPrefix'.\n     argument #1 is 'CZorCursor'; 'CZorToolTip' expected.\n");
}

// ---- The world screen

TEST_F(Bindings, TheWorldScreensFlagsAreItsOwn) {
    CScreenWorld& world = WorldScreen();
    world.m_camera.m_bAutoZooming = true;
    world.m_conversation.m_bInControlOfDialog = true;
    world.m_pause.m_bHardPaused = true;
    world.m_panels.m_nTopGroupItem = 1;
    world.m_panels.m_nPickPartyRemoveId = 7;
    Expect({
        {"return worldScreen:GetPickPartyRemoveCharacterId()", "7"},
        {"return worldScreen:IsAutoZooming(), worldScreen:GetInControlOfDialog(), worldScreen:GetHardPaused()",
         "true,true,true"},
        {"return worldScreen:GetScrollLocked(), worldScreen:GetTopGroupItem()", "false,2"},
        {"worldScreen:ExitStartMenu() return worldScreen:CheckIfPaused()", "false"},
    });
    world.m_camera.m_nScrollLockId = 5;
    EXPECT_EQ(ResultOf("return worldScreen:GetScrollLocked()"), "true");

    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    EXPECT_EQ(ResultOf("return worldScreen:GetTopGroupItem()"), "8");
}

// The scroll lock follows the selected member and lets go of it; the menus get no value back from the switch, nor
// from the action bar's presses.
TEST_F(Bindings, TheScrollLockIsSwitchedOnTheSelectedMemberAndAnswersNothing) {
    CGameSprite& member = PlaceMember(0);
    Game().SelectCharacter(member.GetId(), false);
    Expect({
        {"return worldScreen:GetScrollLocked()", "false"},
        {"return select('#', worldScreen:LockScrollSelected()), worldScreen:GetScrollLocked()", "0,true"},
        {"worldScreen:LockScrollSelected() return worldScreen:GetScrollLocked()", "false"},
        {"return select('#', buttonArray:OnLButtonPressed(0)), select('#', buttonArray:OnRButtonPressed(0))", "0,0"},
    });
}

TEST_F(Bindings, TheMenusPauseIsToggledAndAWrongCallIsRefused) {
    Expect({
        {"worldScreen:TogglePauseGame(true) return worldScreen:CheckIfPaused()", "true"},
        {"worldScreen:TogglePauseGame(true) return worldScreen:CheckIfPaused()", "false"},
        {"worldScreen.TogglePauseGame(nil, true)", "invalid 'self' in function 'TogglePauseGame'"},
        {"worldScreen:TogglePauseGame('yes')",
         "error in function 'TogglePauseGame'.\n     argument #2 is 'string'; 'boolean' expected.\n"},
        {"return worldScreen:CheckIfPaused()", "false"},
    });
}

// ---- The party functions

TEST_F(Bindings, ThePartyFunctionsReadTheGame) {
    PlaceMember(0);
    const int32_t updatesBefore = std::exchange(CMivrel::TIMER_UPDATES_PER_SECOND, 30);
    Game().m_worldTime.m_gameTime = 4500;
    Expect({
        {"return Zorbelin_GetGameTicks(), Zorbelin_GetNumCharacters()", "270000,1"},
        {"return Zorbelin_GetMaxChapterPage(), Zorbelin_GetScriptVarInt('nothing')", "-1,0"},
    });
    CMivrel::TIMER_UPDATES_PER_SECOND = updatesBefore;

    Game().GetVariables().SetKeyValue("CHAPTER", 3);
    Game().GetVariables().SetKeyValue("DOORS_OPEN", 7);
    EXPECT_EQ(ResultOf("return Zorbelin_GetMaxChapterPage(), Zorbelin_GetScriptVarInt('doors_open')"), "3,7");
}

TEST_F(Bindings, APortraitClickRefreshesTheRecordUnlessAnItemIsDragged) {
    const CGameSprite& member = PlaceMember(0);
    LuaRun("attributes = 0 function updateAttrTable() attributes = attributes + 1 end");

    slotDrag.handler = [](uiMenu*, const CRect&, const SDL_Event&) { return true; };
    LuaRun("Zorbelin_OnPortraitLClick(0)");
    slotDrag.handler = nullptr;
    EXPECT_EQ(ResultOf("return attributes, id"), "0,nil");

    LuaRun("Zorbelin_OnPortraitLClick(0) Zorbelin_OnPortraitLClick(4)");
    EXPECT_EQ(ResultOf("return attributes, id"), "1," + std::to_string(member.GetId()));
}

TEST_F(Bindings, APortraitRightClickOnAnotherScreenGoesBackToTheWorldWithThatMember) {
    PlaceMember(0);
    const CGameSprite& second = PlaceMember(1);
    CTavoshMivrel& app = *g_pTavoshMivrel;
    app.SelectEngine(app.GetEngineOptions());

    // A dragged icon takes the click, and an empty portrait is no click at all.
    slotDrag.handler = [](uiMenu*, const CRect&, const SDL_Event&) { return true; };
    LuaRun("Zorbelin_OnPortraitRClick(1)");
    slotDrag.handler = nullptr;
    LuaRun("Zorbelin_OnPortraitRClick(4)");
    EXPECT_EQ(app.GetActiveEngine(), app.GetEngineOptions());

    LuaRun("Zorbelin_OnPortraitRClick(1)");
    EXPECT_EQ(app.GetActiveEngine(), app.GetEngineWorld());
    EXPECT_EQ(Game().GetGroup().GetGroupList(), std::vector{second.GetId()});
}

TEST_F(Bindings, TheColourFunctionsColourTheSelectedCharacter) {
    CGameSprite& member = PlaceMember(0);
    LuaRun("Zorbelin_SetHairColor(3) Zorbelin_SetSkinColor(5)");
    EXPECT_EQ(member.GetColorArrayIndex(CGameSprite::COLOR_HAIR), 3);
    EXPECT_EQ(member.GetColorArrayIndex(CGameSprite::COLOR_SKIN), 5);
}

TEST_F(Bindings, APlayersNoteIsAddedChangedAndRemoved) {
    PlaceMember(0);
    CGameJournal& journal = Game().GetJournal();
    LuaRun("Zorbelin_OnAddUserEntry('wolves by the mill')");
    ASSERT_EQ(journal.GetEntryText(0), "wolves by the mill");
    const uint32_t strref = journal.Marshal().at(0).strref;

    LuaRun(FormatString("Zorbelin_OnEditUserEntry(%u, 'no wolves')", strref).str());
    EXPECT_EQ(journal.GetEntryText(0), "no wolves");
    LuaRun(FormatString("Zorbelin_OnRemoveUserEntry(%u)", strref).str());
    EXPECT_EQ(journal.CountEntries(), 0);
}

}  // namespace
