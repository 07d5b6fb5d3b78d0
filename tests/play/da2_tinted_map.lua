-- A world map whose icons the engine colours by what the party knows of each place, as a map without icons in their
-- own colours asks, put in the world map's place by a game's script: the village's house keeps its own brick red on
-- the world map, and on the tinted map it is gone from about the village, under the colour of the place's state.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"
local worldMap = require "world_map"

local FIGHTER = 0 -- the portrait slot
local SOME = 20 -- pixels

-- The brick of the village's icon, painted (164, 72, 48), as the screen shows it.
local function isBrick(red, green, blue) return red > 130 and red < 200 and green < 100 and blue < 80 and red > 2 * green end

quest.begin()
display.focus()
local own = worldMap.countAbout(worldMap.VILLAGE, isBrick, "da2_own_colours")
play.check(own >= SOME, "the house's brick about the village on the world map: " .. own)

C:Eval('SetWorldmap("DA2WMAP")', FIGHTER)
play.frames(10)
local tinted = worldMap.countAbout(worldMap.VILLAGE, isBrick, "da2_tinted")
play.check(tinted * 4 < own, ("the brick about the village on the tinted map: %d, on the world map %d"):format(tinted, own))

play.quit()
