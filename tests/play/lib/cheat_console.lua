-- The world screen's console, which Control and Space open while cheats are on.

local display = require "display"
local play = require "play"

local cheat_console = {}

-- With Shift as well, the console opens with its line cleared of what a line that failed left in it.
function cheat_console.open(afresh)
    display.send(afresh and "key ctrl+shift+space" or "key ctrl+space")
    play.waitFor("the console", function() return Zorbelin_IsMenuOnStack("cheatConsole") end, 60)
end

-- The line typed into it; Return runs the line and closes the console.
function cheat_console.run(line, afresh)
    cheat_console.open(afresh)
    display.send("type --delay 10 %s", line)
    display.send("key Return")
    play.waitFor("the line to run", function() return not Zorbelin_IsMenuOnStack("cheatConsole") end, 60)
    play.frames(5)
end

return cheat_console
