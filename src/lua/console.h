// The debug console's commands, which scripts reach through the global `C`. Opening the console opens the bindings.
#pragma once

class CLUAConsole {
public:
    // Opens the binding module, makes `C`, and runs the installation's "luaAuto.cfg" if there is one.
    static void LuaInit();
    // Runs "luaAutoS.cfg", and gives Lua's status.
    static int LuaUninit();
};
