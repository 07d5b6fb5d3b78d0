-- The world map that a game's script chooses, in the village, by keys and clicks. The world map shows the grove at the
-- road's end from the start, under its label; once a script has put the elder's old map in its place, the village is
-- on it alone, and the grove is no more; another script puts the world map back, and the grove with it.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"
local worldMap = require "world_map"

local FIGHTER = 0 -- the portrait slot
local SOME_INK = 20 -- pixels of a label's white

quest.begin()
display.focus()
local first = worldMap.inkAbout(worldMap.GROVE, "first_map") play.check(first >= SOME_INK, "no label by the grove on the world map: " .. first)

C:Eval('SetWorldmap("ACOLDMAP")', FIGHTER)
play.frames(10)
play.check(worldMap.inkAbout(worldMap.VILLAGE, "old_map") >= SOME_INK, "no label by the village on the old map")
play.equal(worldMap.inkAbout(worldMap.GROVE), 0, "the white about the grove on the old map")

C:Eval('SetWorldmap("WORLDMAP")', FIGHTER)
play.frames(10)
play.check(worldMap.inkAbout(worldMap.GROVE) >= SOME_INK, "no label by the grove once the world map is back")
play.quit()
