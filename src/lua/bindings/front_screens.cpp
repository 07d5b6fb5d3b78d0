// The screens before and between games, as their menus call them.
#include "lua/binder.h"
#include "lua/module.h"
#include "screens/front/chapter_screen.h"
#include "screens/front/connection_screen.h"
#include "screens/front/load_screen.h"
#include "screens/front/movie_list_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/front/options_screen.h"
#include "screens/front/save_screen.h"
#include "screens/front/start_screen.h"

void BindFrontScreens(lua_State* L) {
    LuaClass<CScreenStart, CTavoshEngine>(L)
        .Method("OnNewGameButtonClick", &CScreenStart::OnNewGameButtonClick)
        .Method("OnTutorialButtonClick", &CScreenStart::OnTutorialButtonClick)
        .Method("OnPregenSelectButtonClick", &CScreenStart::OnPregenSelectButtonClick)
        .Method("OnPreGenerateButtonClick", &CScreenStart::OnPreGenerateButtonClick)
        .Method("OnCreatePartyButtonClick", &CScreenStart::OnCreatePartyButtonClick)
        .Method("OnImportCharacterButtonClick", &CScreenStart::OnImportCharacterButtonClick)
        .Method("OnLoadGameButtonClick", &CScreenStart::OnLoadGameButtonClick)
        .Method("HasGameToContinue", &CScreenStart::HasGameToContinue)
        .Method("OnContinueGame", &CScreenStart::OnContinueGame)
        .Method("OnMultiPlayerButtonClick", &CScreenStart::OnMultiPlayerButtonClick)
        .Method("OnOptionsButtonClick", &CScreenStart::OnOptionsButtonClick)
        .Method("OnQuitButtonClick", &CScreenStart::OnQuitButtonClick)
        .Method("OnKrlButtonClick", &CScreenStart::OnKrlButtonClick)
        .Method("OnMhxButtonClick", &CScreenStart::OnMhxButtonClick)
        .Method("OnZQJButtonClick", &CScreenStart::OnZQJButtonClick)
        .Method("OnCampaignButtonClick", [](CScreenStart& start, const char* name,
                                            bool playIntro) { start.OnCampaignButtonClick(name, playIntro); })
        .Method("GetCampaign", &CScreenStart::GetCampaign)
        .Method("DismissChooseCampaignPopup", &CScreenStart::DismissChooseCampaignPopup)
        .Method("SelectRenderOptions", &CScreenStart::SelectRenderOptions)
        .Method("GetEngineState", &CScreenStart::GetEngineState)
        .Method("SetEngineState", [](CScreenStart& start, int32_t state) { start.m_nEngineState = state; });

    LuaClass<CScreenOptions, CTavoshEngine>(L)
        .Method("QuitGame", &CScreenOptions::QuitGame)
        .Method("SaveGame", &CScreenOptions::SaveGame)
        .Method("LoadGame", &CScreenOptions::LoadGame)
        .Method("GetEngineState", &CScreenOptions::GetEngineState)
        .Method("SetEngineState", [](CScreenOptions& options, int32_t state) { options.m_nEngineState = state; });

    LuaClass<CScreenLoad, CTavoshEngine>(L)
        .Method("StartLoad", &CScreenLoad::StartLoad)
        .Method("LoadGame", [](CScreenLoad& load, const char* name) { return load.LoadGame(name); })
        .Method("DeleteGame", &CScreenLoad::DeleteGame)
        .Method("OnMainCancelButtonClick", &CScreenLoad::OnMainCancelButtonClick)
        .Method("GetEngineState", &CScreenLoad::GetEngineState);

    LuaClass<CScreenSave, CTavoshEngine>(L)
        .Method("SaveGame", [](CScreenSave& save, int32_t index, const char* name) { save.SaveGame(index, name); })
        .Method("DeleteGame", &CScreenSave::DeleteGame)
        .Method("RefreshGameSlots", &CScreenSave::RefreshGameSlots)
        .Method("SetDefaultSaveName", &CScreenSave::SetDefaultSaveName)
        .Method("OnMainCancelButtonClick", &CScreenSave::OnMainCancelButtonClick)
        .Method("GetEngineState", &CScreenSave::GetEngineState);

    LuaClass<CScreenChapter, CTavoshEngine>(L)
        .Method("StartTextScreen", [](CScreenChapter& chapter, CString name) { chapter.StartTextScreen(name); })
        .Method("OnDoneButtonClick", &CScreenChapter::OnDoneButtonClick)
        .Method("IsDoneButtonClickable", &CScreenChapter::IsDoneButtonClickable)
        .Method("OnReplayButtonClick", &CScreenChapter::OnReplayButtonClick)
        .Method("IsReplayButtonClickable", &CScreenChapter::IsReplayButtonClickable);

    LuaClass<CScreenConnection, CTavoshEngine>(L)
        .Method("CancelJoinGame", &CScreenConnection::CancelJoinGame)
        .Method("ClearSessions", &CScreenConnection::ClearSessions)
        .Method("SetPlayerName", [](CScreenConnection& screen, CString name) { screen.SetPlayerName(name); })
        .Method("JoinGameIPAddress",
                [](CScreenConnection& screen, CString address) { screen.JoinGameIPAddress(address); })
        .Method("SelectServiceProvider", &CScreenConnection::SelectServiceProvider)
        .Method("OnMainCancelButtonClick", &CScreenConnection::OnMainCancelButtonClick)
        .Method("OnLoadGameButtonClick", &CScreenConnection::OnLoadGameButtonClick)
        .Method("OnNewGameButtonClick", &CScreenConnection::OnNewGameButtonClick)
        .Method("OnJoinGameButtonClick", &CScreenConnection::OnJoinGameButtonClick)
        .Method("JoinGame", &CScreenConnection::JoinGame);

    LuaClass<CScreenMultiPlayer, CTavoshEngine>(L)
        .Method("GetEngineState", &CScreenMultiPlayer::GetEngineState)
        .Method("OnPermissionButtonClick", &CScreenMultiPlayer::OnPermissionButtonClick)
        .Method("OnPlayerSelection", &CScreenMultiPlayer::OnPlayerSelection)
        .Method("SetImportSetting", &CScreenMultiPlayer::SetImportSetting)
        .Method("ToggleListenToJoin", &CScreenMultiPlayer::ToggleListenToJoin)
        .Method("ToggleAllowReformParty", &CScreenMultiPlayer::ToggleAllowReformParty)
        .Method("OnDoneButtonClick", &CScreenMultiPlayer::OnDoneButtonClick)
        .Method("OnCancelButtonClick", &CScreenMultiPlayer::OnCancelButtonClick)
        .Method("OnKickPlayerButtonClick", &CScreenMultiPlayer::OnKickPlayerButtonClick)
        .Method("KickPlayer", &CScreenMultiPlayer::KickPlayer)
        .Method("OnReadyButtonClick", &CScreenMultiPlayer::OnReadyButtonClick)
        .Method("OnPortraitButtonClick", &CScreenMultiPlayer::OnPortraitButtonClick)
        .Method("OnModifyButtonClick", &CScreenMultiPlayer::OnModifyButtonClick)
        .Method("ModifyCharacters", &CScreenMultiPlayer::ModifyCharacters)
        .Method("UpdateModifyCharacterPanel", &CScreenMultiPlayer::UpdateModifyCharacterPanel)
        .Method("OnModifyCharacterDelete", &CScreenMultiPlayer::OnModifyCharacterDelete)
        .Method("SetModifiedCharacterSlot", &CScreenMultiPlayer::SetModifiedCharacterSlot)
        .Method("SetCharacterSlot", &CScreenMultiPlayer::SetCharacterSlot)
        .Method("OnMainDoneButtonClick", &CScreenMultiPlayer::OnMainDoneButtonClick)
        .Method("OnLogoutButtonClick", &CScreenMultiPlayer::OnLogoutButtonClick)
        .Method("Logout", &CScreenMultiPlayer::Logout);

    LuaClass<CScreenMovies, CTavoshEngine>(L)
        .Method("OnMovieItemSelect", [](CScreenMovies& movies, CString code) { movies.OnMovieItemSelect(code); })
        .Method("IsPlayButtonClickable", &CScreenMovies::IsPlayButtonClickable)
        .Method("OnPlayButtonClick", &CScreenMovies::OnPlayButtonClick)
        .Method("OnCreditsButtonClick", &CScreenMovies::OnCreditsButtonClick)
        .Method("OnDoneButtonClick", &CScreenMovies::OnDoneButtonClick);
}
