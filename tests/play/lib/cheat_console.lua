-- The world screen's console, which Control and Space open while cheats are on.

local display = require "display"
local play = require "play"

local cheat_console = {}

function cheat_console.open()
    display.send("key ctrl+space")
    play.waitFor("the console", function() return Zorbelin_IsMenuOnStack("cheatConsole") end, 60)
end

-- The line typed into it; Return runs the line and closes the console.
function cheat_console.run(line)
    cheat_console.open()
    display.send("type --delay 10 '%s'", line)
    display.send("key Return")
    play.waitFor("the line to run", function() return not Zorbelin_IsMenuOnStack("cheatConsole") end, 60)
    play.frames(5)
end

return cheat_console
