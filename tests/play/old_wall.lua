-- The crossroads' old wall holds a secret door, by clicks and keys: the party travels to the crossroads and walks round
-- the bend of the east road, from where one of them sees the gap up the track. The door's outline lights up for a
-- while and then fades, and it is found once: coming round the bend again says nothing more.
-- display

local crossroads = require "crossroads"
local display = require "display"
local play = require "play"
local villagers = require "villagers"
local worldMap = require "world_map"

local PATIENCE = 1800 -- frames: a walk across a place
local SEEN = crossroads.DOOR_SEEN
local OUTLINED, LIT = crossroads.OUTLINED, crossroads.OUTLINE_LIT
local PAST_THE_BEND, BACK_EAST = crossroads.PAST_THE_BEND, crossroads.BACK_EAST

worldMap.travelFromTheFirstSave(worldMap.CROSSROADS, "the crossroads")

-- The door, on screen, looks like the wall about it until it is seen.
local door = crossroads.oldDoorOnScreen(BACK_EAST)
local function outline() return crossroads.oldDoorOutline(door) end
play.equal(outline(), 0, "the outline's pixels before the door is seen")
play.check(not villagers.said(SEEN), "the door is seen before anyone comes round the bend")

_G.worldMessageBoxText = ""
play.clickGround(PAST_THE_BEND)
play.waitFor("the door to be seen", function() return villagers.said(SEEN) end, PATIENCE)
play.waitFor("the door's outline", function() return outline() >= OUTLINED end, 10)
display.keep("old_wall_seen")
-- It shows for four rounds, and then the door looks like the wall again.
play.frames(LIT / 2)
play.check(outline() >= OUTLINED, "the door's outline is gone after half its time")
play.waitFor("the outline to fade", function() return outline() == 0 end, 2 * LIT)

-- Round the bend again: it is found already.
_G.worldMessageBoxText = ""
play.clickGround(BACK_EAST)
play.frames(300)
play.clickGround(PAST_THE_BEND)
play.frames(300)
play.check(not villagers.said(SEEN), "the door is seen a second time")
play.quit()
