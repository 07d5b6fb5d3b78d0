// The application object and the bases of the screens.
#include "app/tavosh_mivrel.h"
#include "lua/binder.h"
#include "lua/module.h"

void BindApplication(lua_State* L) {
    LuaClass<CMivrel>(L)
        .Method("IsMultiplayer", &CMivrel::IsMultiplayer)
        .Method("IsHosting", &CMivrel::IsHosting)
        .Method("HasDirectX", &CMivrel::HasDirectX)
        .Method("SupportsDblSizeCursor", &CMivrel::SupportsDblSizeCursor);

    LuaClass<CTavoshMivrel, CMivrel>(L)
        .Method("GetObjectGame", &CTavoshMivrel::GetObjectGame)
        .Method("GetObjectCursor", &CTavoshMivrel::GetObjectCursor)
        .Method("GetSoundMixer", &CTavoshMivrel::GetSoundMixer)
        .Method("GetActiveEngine", &CTavoshMivrel::GetActiveEngine)
        .Method("GetEngineStart", &CTavoshMivrel::GetEngineStart)
        .Method("GetEngineCreateChar", &CTavoshMivrel::GetEngineCreateChar)
        .Method("GetEngineCharacter", &CTavoshMivrel::GetEngineCharacter)
        .Method("GetEngineConnection", &CTavoshMivrel::GetEngineConnection)
        .Method("GetEngineWizSpell", &CTavoshMivrel::GetEngineWizSpell)
        .Method("GetEnginePriestSpell", &CTavoshMivrel::GetEnginePriestSpell)
        .Method("GetEngineWorld", &CTavoshMivrel::GetEngineWorld)
        .Method("GetEngineMap", &CTavoshMivrel::GetEngineMap)
        .Method("GetEngineWorldMap", &CTavoshMivrel::GetEngineWorldMap)
        .Method("GetEngineJournal", &CTavoshMivrel::GetEngineJournal)
        .Method("GetEngineInventory", &CTavoshMivrel::GetEngineInventory)
        .Method("GetEngineOptions", &CTavoshMivrel::GetEngineOptions)
        .Method("GetEngineMultiPlayer", &CTavoshMivrel::GetEngineMultiPlayer)
        .Method("GetEngineChapter", &CTavoshMivrel::GetEngineChapter)
        .Method("GetEngineLoad", &CTavoshMivrel::GetEngineLoad)
        .Method("GetEngineSave", &CTavoshMivrel::GetEngineSave)
        .Method("GetEngineStore", &CTavoshMivrel::GetEngineStore)
        .Method("GetEngineMovies", &CTavoshMivrel::GetEngineMovies)
        .Method("GetEngineCreateParty", &CTavoshMivrel::GetEngineCreateParty)
        .Method("GetEngineProjector", &CTavoshMivrel::GetEngineProjector)
        .Method("FullScreen", &CTavoshMivrel::FullScreen)
        .Method("CheckGUISong", &CTavoshMivrel::CheckGUISong)
        .Method("IsTouchUI", &CTavoshMivrel::IsTouchUI)
        .Method("RestoreHidden", &CTavoshMivrel::RestoreHidden)
        // Menus still call these two, for settings that this engine does not have.
        .Method("SetDisableBrightest", [](CTavoshMivrel&, int32_t) {})
        .Method("GetDriveModeEnabled", [](CTavoshMivrel&) { return false; })
        .Static("GetVersionString", &CMivrel::GetVersionString);

    LuaClass<CWarp>{L};

    LuaClass<CTavoshEngine, CWarp>(L)
        .Method("OnRestButtonClick", &CTavoshEngine::OnRestButtonClick)
        .Method("OnLeftPanelButtonClick",
                [](CTavoshEngine& screen, uint32_t button) { screen.OnLeftPanelButtonClick(button); })
        .Method("SelectEngine", &CTavoshEngine::SelectEngine);
}
