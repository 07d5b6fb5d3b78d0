-- For the play test of script lines typed into the console on either machine of a session: the console opened by its
-- keys, a line typed and run by Return, and the song that the village plays here.

local display = require "display"
local play = require "play"

local two_orders = {}

function two_orders.open()
    display.send("key ctrl+space")
    play.waitFor("the console", function() return Zorbelin_IsMenuOnStack("cheatConsole") end, 60)
end

-- Return runs the line and closes the console.
function two_orders.run(line)
    two_orders.open()
    display.send("type --delay 10 '%s'", line)
    display.send("key Return")
    play.waitFor("the line to run", function() return not Zorbelin_IsMenuOnStack("cheatConsole") end, 60)
    play.frames(5)
end

two_orders.VILLAGE_SONG = 1 -- of the song list
two_orders.NO_SONG = -1

function two_orders.song() return musicGetSongPlaying() end

-- Whether a member stands at a world point, within a cell of the search map: she may step aside to a free one.
function two_orders.near(at, point) return math.abs(at.x - point.x) <= 16 and math.abs(at.y - point.y) <= 12 end

return two_orders
