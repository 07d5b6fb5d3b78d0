// The hook through which a Lua script drives the program, when "Program Options"/"Cucumber" is set.
#pragma once

// Opens LuaSocket and LPeg, and runs "cucumber.lua" from $CUCUMBER_TEST_ROOT or else from "home:/tests".
void enableCucumberSupport();
// Once a frame: calls the script's `tick_cucumber`.
void TickCucumber();
