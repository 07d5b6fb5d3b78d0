// The binding module TavoshLUA: the engine's classes and constants, and the globals that hold its objects.
#pragma once

struct lua_State;

// Call it once the engines and the game object exist: the globals are set once.
int tolua_TavoshLUA_open(lua_State* L);
int luaopen_TavoshLUA(lua_State* L);

// Each of these binds the classes of one file in lua/bindings/.
void BindConsole(lua_State* L);
void BindApplication(lua_State* L);
void BindServices(lua_State* L);
void BindWorldScreen(lua_State* L);
void BindButtonArray(lua_State* L);
void BindGameObject(lua_State* L);
void BindFrontScreens(lua_State* L);
void BindCharacterScreens(lua_State* L);
void BindBookScreens(lua_State* L);
void BindStoreScreen(lua_State* L);
void BindMapScreens(lua_State* L);
void BindInventoryScreen(lua_State* L);
void BindCampaign(lua_State* L);
