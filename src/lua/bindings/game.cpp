// The game object, which the menus reach as `game`, its clock as `timer` and its options as `gameOptions`.
#include "world/game/game.h"

#include "lua/binder.h"
#include "lua/module.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/timer_world.h"
#include "world/script/group.h"

namespace {

// The bound fields take the Lua name of their member.
#define OPTION(member) Field(#member, &CGameOptions::member)

void BindClock(lua_State* L) {
    LuaClass<CTimerWorld>(L)
        .Method("AdvanceCurrentTime",
                [](CTimerWorld& clock, uint32_t timeOfDay) { clock.AdvanceCurrentTime(timeOfDay); })
        .Method("GetCurrentTime", [](CTimerWorld& clock) { return clock.m_gameTime; })
        .Method("GetCurrentHour",
                [](CTimerWorld& clock) {
                    return static_cast<uint8_t>(
                        clock.m_gameTime % CTimerWorld::TIMESCALE_MSEC_PER_DAY / CTimerWorld::TIMESCALE_MSEC_PER_SEC /
                        CTimerWorld::TIMESCALE_SEC_PER_MIN / CTimerWorld::TIMESCALE_MIN_PER_HOUR);
                })
        .Method("GetCurrentClockTime", &CTimerWorld::GetCurrentClockTime)
        .Constant("TIME_DAWN", CTimerWorld::TIME_DAWN)
        .Constant("TIME_DAY", CTimerWorld::TIME_DAY)
        .Constant("TIME_DUSK", CTimerWorld::TIME_DUSK)
        .Constant("TIME_NIGHT", CTimerWorld::TIME_NIGHT)
        .Constant("TIMESCALE_HOUR_PER_DAY", static_cast<uint8_t>(CTimerWorld::TIMESCALE_HOUR_PER_DAY));
}

// Whether the title menu has a game to continue: a save on disk, or perhaps one in the cloud.
bool HasSaveGames(CZorGame& game) {
    return !game.GetSaveGames(false, false, 1, false, false, false).empty() || game.GetOptions().m_nCloudSaves != 0;
}

void BindGame(lua_State* L) {
    // The rest that the menus ask for lasts one period; the screens' own rest buttons choose theirs.
    constexpr uint8_t ANY_DREAM = 255;
    constexpr int32_t MENU_REST_HIT_POINTS = 1;

    LuaClass<CZorGame>(L)
        .Method("GetWorldTimer", [](CZorGame& game) { return &game.m_worldTime; })
        .Method("GetOptions", [](CZorGame& game) { return &game.GetOptions(); })
        .Method("SetCampaign", &CZorGame::SetCampaign)
        .Method("GetPartyGold", [](CZorGame& game) { return game.m_party.gold; })
        .Method("GetButtonArray", [](CZorGame& game) { return &game.GetButtonArray(); })
        .Method("GetCharacterOverflowCount", [](CZorGame& game) { return game.m_party.overflowCount; })
        .Method("GetPartyAI", [](CZorGame& game) { return game.m_party.partyAI; })
        .Method("ToggleAI", &CZorGame::ToggleAI)
        .Method("SelectAll", [](CZorGame& game) { return game.SelectAll(true); })
        .Method("CenterOnGroupLeader", &CZorGame::CenterOnGroupLeader)
        .Method("GetPaletteSize", &CZorGame::GetPaletteSize)
        .Method("RestParty", [](CZorGame& game) { game.RestParty(ANY_DREAM, MENU_REST_HIT_POINTS, false, true, 0); })
        .Method("IsClient", [](CZorGame&) { return IsSessionClient(); })
        .Method("GetJournalOpenable", &CZorGame::GetJournalOpenable)
        .Method("GetMissionPackInfoZQJ", [](CZorGame& game) { return game.m_campaign.m_bonusCampaign; })
        .Method("CancelCurrentAction", [](CZorGame& game) { game.GetGroup().ClearActions(); })
        .Method("SetState", [](CZorGame& game, int16_t state) { game.SetState(PointerMode{state}, 0); })
        .Method("GetState", [](CZorGame& game) { return static_cast<int16_t>(game.m_pointer.mode); })
        .Method("SetIconIndex", &CZorGame::SetIconIndex)
        .Method("GetIconIndex", [](CZorGame& game) { return game.m_pointer.iconIndex; })
        .Method("ToggleHealthbar", [](CZorGame& game, int32_t bit) { game.ToggleHealthbar(bit); })
        .Method("GetNumCharacters", &CZorGame::GetNumCharacters)
        .Method("SetTempCursor", [](CZorGame& game, uint8_t cursor) { game.m_pointer.tempCursor = cursor; })
        .Method("SetToken", &CZorGame::SetToken)
        .Method("GetFormation", [](CZorGame& game) { return game.m_party.formation; })
        .Method("SetFormation", [](CZorGame& game, int16_t formation) { game.m_party.formation = formation; })
        .Method("GetSelectedCarried", &CZorGame::GetSelectedCarried)
        .Method("GetSelectedMaxEncumbrance", &CZorGame::GetSelectedMaxEncumbrance)
        .Method("HasSaveGames", HasSaveGames)
        .Method("SetAlwaysRun", [](CZorGame& game, bool run) { game.GetOptions().m_bAlwaysRun = run; })
        .Method("GetAlwaysRun", [](CZorGame& game) { return game.GetOptions().m_bAlwaysRun; });
}

// Reading or writing one touches only the object: the option store hears of it when the options are saved.
void BindOptions(lua_State* L) {
    LuaClass<CGameOptions>(L)
        .OPTION(m_gore)
        .OPTION(m_scrollSpeed)
        .OPTION(m_displayVerbalText)
        .OPTION(m_guiFeedBackLevel)
        .OPTION(m_soundMusicVolume)
        .OPTION(m_soundFXVolume)
        .OPTION(m_soundDialogVolume)
        .OPTION(m_soundMovieVolume)
        .OPTION(m_soundFootStepsOn)
        .OPTION(m_soundVoicesNo)
        .OPTION(m_graphicsTranslucentShadows)
        .OPTION(m_graphicsForceMirroringOff)
        .OPTION(m_graphicsTranslucentEffects)
        .OPTION(m_toolTips)
        .OPTION(m_nBoredTime)
        .OPTION(m_nCommandSoundsFrequency)
        .OPTION(m_bAlwaysDither)
        .OPTION(m_nKeyBoardScrollAmount)
        .OPTION(m_nEffectTextLevel)
        .OPTION(m_nTutorialState)
        .OPTION(m_nAttackSounds)
        .OPTION(m_nAutoPauseState)
        .OPTION(m_bAutoPauseCenter)
        .OPTION(m_nDifficultyMultiplier)
        .OPTION(m_nMPDifficultyMultiplier)
        .OPTION(m_bInfravision)
        .OPTION(m_bStupidQuickItemStuff)
        .OPTION(m_bWeatherEnabled)
        .OPTION(m_bCheatsEnabled)
        .OPTION(m_bEnvironmentalAudio)
        .OPTION(m_bRestHealParty)
        .OPTION(m_bTerrainHugging)
        .OPTION(m_bHPOverHead)
        .OPTION(m_bDebugMode)
        .OPTION(m_bForceDialogPause)
        .OPTION(m_bUse3dAnimations)
        .OPTION(m_bCriticalHitScreenShake)
        .OPTION(m_bHotkeysOnToolTips)
        .OPTION(m_bVeryLowPerformance)
        .OPTION(m_bDisplayExtraCombatInfo)
        .OPTION(m_nAreaEffectsDensity)
        .OPTION(m_bDuplicateFloatingText)
        .OPTION(m_bConfirmDialog)
        .OPTION(m_bRenderFrameTimes)
        .OPTION(m_bDisableCastingGlows)
        .OPTION(m_bLowMemSounds1)
        .OPTION(m_bLowMemSounds2)
        .OPTION(m_bDisableVEFVidCells)
        .OPTION(m_bDisableDisplayText)
        .OPTION(m_nAreaEffectsRefreshProb);
}

#undef OPTION

}  // namespace

void BindGameObject(lua_State* L) {
    BindClock(L);
    BindGame(L);
    BindOptions(L);
}
