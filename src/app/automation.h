// The hook through which a Lua script drives the program, when the command line sets "Program Options"/"Cucumber".
#pragma once

// Runs "cucumber.lua" from $CUCUMBER_TEST_ROOT in an environment of its own, which alone has the whole standard
// libraries, LuaSocket and LPeg; what it defines goes into the global table. Without the variable the hook does not
// start, and the log says so.
void enableCucumberSupport();
// Once a frame: calls the script's `tick_cucumber`.
void TickCucumber();
