// The world screen.
#include "screens/world/world_screen.h"

#include "lua/binder.h"
#include "lua/module.h"

void BindWorldScreen(lua_State* L) { LuaClass<CScreenWorld, CTavoshEngine>{L}; }
