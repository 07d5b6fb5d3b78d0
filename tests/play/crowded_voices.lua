-- More sounds at once than the mixer has voices, in the grove at nightfall, where the breeze is heard all over the
-- place without end: the player, with cheats on, has the console play a dozen of the gruff voice's lines under the
-- pointer in one go. The first of them take the free voices; the next take the breeze's, the least of all that play,
-- which waits for a voice of its own again; the last find none that they outrank, and are not heard. Once the lines
-- are over the world goes on as before, and a line played then is heard as any other.
-- display
-- start: --set "Game Options" "Cheats" 1

local cheat_console = require "cheat_console"
local grove = require "grove"
local play = require "play"

local LINES = 12 -- one for each of the mixer's voices, of which the breeze holds one
local OVER = 120 -- frames: the gruff voice's lines last about a second

grove.reach()
local hour = grove.hour()
play.check(hour >= 18 or hour < 6, "the breeze blows from six in the evening, and it is " .. hour .. " o'clock")
cheat_console.run(('for line = 1, %d do C:PlaySound("GRUFFA") end'):format(LINES))
play.frames(OVER)
local after = timer:GetCurrentTime()
play.waitFor("the world to go on", function() return timer:GetCurrentTime() > after + 30 end, 600)
cheat_console.run('C:PlaySound("GRUFFB")')
play.frames(OVER)
play.quit()
