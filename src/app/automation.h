// The hook through which a Lua script drives the program, when "Program Options"/"Cucumber" is set.
#pragma once

// Runs "cucumber.lua" from $CUCUMBER_TEST_ROOT or else from "home:/tests" in an environment of its own, which alone
// has the whole standard libraries, LuaSocket and LPeg; what it defines goes into the global table.
void enableCucumberSupport();
// Once a frame: calls the script's `tick_cucumber`.
void TickCucumber();
