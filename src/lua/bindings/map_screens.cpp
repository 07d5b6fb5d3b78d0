// The area map and the world map, as their menus call them through `mapScreen` and `worldMapScreen`.
#include "lua/binder.h"
#include "lua/module.h"
#include "screens/ingame/map_screen.h"
#include "screens/ingame/world_map_screen.h"
#include "world/game/globals.h"

namespace {

void BindAreaMap(lua_State* L) {
    using C = CScreenMap;
    LuaClass<C, CTavoshEngine>(L)
        .Method("OnMapAddNote", &C::OnMapAddNote)
        .Method("OnUserNoteDoneButtonClick", &C::OnUserNoteDoneButtonClick)
        .Method("OnUserNoteDeleteButtonClick", &C::OnUserNoteDeleteButtonClick)
        .Method("OnUserNoteClick", &C::OnUserNoteClick)
        .Method("OnColorChoice", &C::OnColorChoice)
        .Method("GetColorChoice", &C::GetColorChoice)
        .Method("IsNoteVisible", &C::IsNoteVisible)
        .Method("ToggleDisplayExploredMap", &C::ToggleDisplayExploredMap)
        .Method("DisplayExploredMap", &C::DisplayExploredMap)
        .Method("GetMapName", &C::GetMapName)
        .Method("EnterNotePlacementMode", &C::EnterNotePlacementMode)
        .Method("ExitNotePlacementMode", &C::ExitNotePlacementMode)
        .Method("InNotePlacementMode", &C::InNotePlacementMode);
}

// A map that a script opens for a journey outside a session is this player's to lead: opened as no one's, its way
// could be neither picked nor cancelled, and the player would be held on it for good. In a session the host's
// messages decide who leads it.
void BindWorldMap(lua_State* L) {
    using C = CScreenWorldMap;
    LuaClass<C, CTavoshEngine>(L)
        .Method("OnMapMouseDown", &C::OnMapMouseDown)
        .Method("OnMapMouseMove", &C::OnMapMouseMove)
        .Method("StartWorldMap", [](C& map, int32_t state) { map.StartWorldMap(state, 8, InSession() ? 0 : 1); })
        .Method("StopWorldMap", [](C& map, bool travel) { map.StopWorldMap(travel ? 1 : 0); })
        .Method("TravelToSelected", &C::TravelToSelected)
        .Method("IsTravelButtonVisible", &C::IsTravelButtonVisible)
        .Method("IsTravelButtonClickable", &C::IsTravelButtonClickable)
        .Method("OnCancelButtonClick", &C::OnCancelButtonClick);
}

}  // namespace

void BindMapScreens(lua_State* L) {
    BindAreaMap(L);
    BindWorldMap(L);
}
