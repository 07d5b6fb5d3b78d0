// The console's commands.
#include "lua/console.h"

#include "lua/binder.h"
#include "lua/module.h"

void BindConsole(lua_State* L) { LuaClass<CLUAConsole>(L).Constructor(); }
