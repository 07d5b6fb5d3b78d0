// The world screen, which the menus reach as `worldScreen`: its panels, the pause, and the message display.
#include "screens/world/world_screen.h"

#include "lua/binder.h"
#include "lua/module.h"

namespace {

void BindContainerAndGround(LuaClass<CScreenWorld, CTavoshEngine>& world) {
    world.Method("OnContainerButtonClick", &CScreenWorld::OnContainerButtonClick)
        .Method("OnContainerScroll", [](CScreenWorld& screen, int32_t rows) { screen.OnContainerScroll(rows); })
        .Method("ContainerScrollEnabled", &CScreenWorld::ContainerScrollEnabled)
        .Method("GetTopContainerItem", &CScreenWorld::GetTopContainerItem)
        .Method("OnGroupScroll", [](CScreenWorld& screen, int32_t rows) { screen.OnGroupScroll(rows); })
        .Method("GroupScrollEnabled", &CScreenWorld::GroupScrollEnabled)
        .Method("GetTopGroupItem", &CScreenWorld::GetTopGroupItem)
        .Method("StartGroundItems", &CScreenWorld::StartGroundItems)
        .Method("StopGroundItems", &CScreenWorld::StopGroundItems)
        .Method("OnGroundButtonClick", &CScreenWorld::OnGroundButtonClick)
        .Method("OnGroundScroll", &CScreenWorld::OnGroundScroll)
        .Method("GroundScrollEnabled", &CScreenWorld::GroundScrollEnabled)
        .Method("GetTopGroundItem", &CScreenWorld::GetTopGroundItem);
}

void BindButtonsAndPause(LuaClass<CScreenWorld, CTavoshEngine>& world) {
    world.Method("SetHighlightEnabled", &CScreenWorld::SetHighlightEnabled)
        .Method("HighlightEnabled", &CScreenWorld::HighlightEnabled)
        .Method("OnSelectionButtonClick", &CScreenWorld::OnSelectionButtonClick)
        .Method("SelectionModeEnabled", &CScreenWorld::SelectionModeEnabled)
        .Method("OnQuickSaveButtonClick", &CScreenWorld::OnQuickSaveButtonClick)
        // A pause that the menus ask for is checked against what the game allows, and said aloud.
        .Method(
            "TogglePauseGame",
            [](CScreenWorld& screen, bool acceptOrders) { screen.TogglePauseGame(acceptOrders, true, 0, true, false); })
        .Method("ExitStartMenu", &CScreenWorld::ExitStartMenu)
        .Method("CheckIfPaused", &CScreenWorld::CheckIfPaused)
        .Method("GetCurrentTimeString", &CScreenWorld::GetCurrentTimeString);
}

void BindConversation(LuaClass<CScreenWorld, CTavoshEngine>& world) {
    world.Method("OnDialogReplyClick", &CScreenWorld::OnDialogReplyClick)
        .Method("StepDialog", &CScreenWorld::StepDialog)
        .Method("GetInControlOfDialog", &CScreenWorld::GetInControlOfDialog);
}

void BindViewAndLog(LuaClass<CScreenWorld, CTavoshEngine>& world) {
    world.Method("GetHardPaused", &CScreenWorld::GetHardPaused)
        .Method("LockScrollSelected", [](CScreenWorld& screen) { screen.LockScrollSelected(); })
        .Method("GetScrollLocked", &CScreenWorld::GetScrollLocked)
        .Method("StartDialogHistory", &CScreenWorld::StartDialogHistory)
        .Method("StopDialogHistory", &CScreenWorld::StopDialogHistory)
        .Method("DisplayText",
                [](CScreenWorld& screen, const CString& name, const CString& text) { screen.DisplayText(name, text); })
        .Method("StopContainer", &CScreenWorld::StopContainer)
        .Method("IsAutoZooming", &CScreenWorld::IsAutoZooming)
        .Method("SelectedReadyToLevelUp", &CScreenWorld::SelectedReadyToLevelUp)
        .Method("CancelPendingAction", &CScreenWorld::CancelPendingAction)
        .Method("GenerateLocationMessage", &CScreenWorld::GenerateLocationMessage);
}

// The panels that open when the party must shrink, and when it is lost.
void BindPartyPanels(LuaClass<CScreenWorld, CTavoshEngine>& world) {
    world.Method("GetPickPartyPortrait", &CScreenWorld::GetPickPartyPortrait)
        .Method("GetPickPartyCharacterId", &CScreenWorld::GetPickPartyCharacterId)
        .Method("GetPickPartyRemoveCharacterId",
                [](CScreenWorld& screen) { return screen.m_panels.m_nPickPartyRemoveId; })
        .Method("OnPickPartyPortraitButtonClick", &CScreenWorld::OnPickPartyPortraitButtonClick)
        .Method("IsPickPartyRemoveButtonClickable", &CScreenWorld::IsPickPartyRemoveButtonClickable)
        .Method("RemoveCharacterFromParty", &CScreenWorld::RemoveCharacterFromParty)
        .Method("IsPickPartyDoneButtonClickable", &CScreenWorld::IsPickPartyDoneButtonClickable)
        .Method("OnPickPartyDoneButtonClick", &CScreenWorld::OnPickPartyDoneButtonClick)
        .Method("IsPickPartySpriteDead", &CScreenWorld::IsPickPartySpriteDead)
        .Method("OnDeathLoad", &CScreenWorld::OnDeathLoad)
        .Method("OnDeathQuit", &CScreenWorld::OnDeathQuit)
        .Method("SwapPortraits", &CScreenWorld::SwapPortraits);
}

}  // namespace

void BindWorldScreen(lua_State* L) {
    LuaClass<CScreenWorld, CTavoshEngine> world(L);
    BindContainerAndGround(world);
    BindButtonsAndPause(world);
    BindConversation(world);
    BindViewAndLog(world);
    BindPartyPanels(world);
}
