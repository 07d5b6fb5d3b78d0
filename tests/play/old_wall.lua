-- The crossroads' old wall holds a secret door, by clicks and keys: the party travels to the crossroads and walks round
-- the bend of the east road, from where one of them sees the gap up the track. The door's outline lights up for a
-- while and then fades, and it is found once: coming round the bend again says nothing more.
-- display

local display = require "display"
local play = require "play"
local villagers = require "villagers"
local worldMap = require "world_map"

local PATIENCE = 1800 -- frames: a walk across a place
local SEEN = "a slab of the old wall stands out from the rest"
local DOOR = {x = 770, y = 62} -- a world point in the middle of the shut door
local DOOR_HALF = {width = 40, height = 34} -- screen pixels about it: the whole slab with its outline
local OUTLINED = 30 -- pixels at least, the outline's
local LIT = 400 -- frames: the time the outline shows, four rounds
local PAST_THE_BEND = {x = 790, y = 400} -- on the road, west of the bend
local BACK_EAST = {x = 920, y = 392}


local function walk(point)
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(2)
    Zorbelin_ClickWorldAt(point.x, point.y)
end

-- How many pixels about the door, as the screen shows them, are of the outline's magenta.
local doorX, doorY
local function outline()
    local door = {x = doorX - DOOR_HALF.width, y = doorY - DOOR_HALF.height, width = 2 * DOOR_HALF.width,
        height = 2 * DOOR_HALF.height}
    return display.count(door, function(red, green, blue) return red > 200 and blue > 200 and green < 80 end)
end

worldMap.travelFromTheFirstSave(worldMap.CROSSROADS, "the crossroads")

-- The door, on screen, looks like the wall about it until it is seen.
Zorbelin_HoverMouseOver(DOOR.x, DOOR.y)
play.frames(2)
doorX, doorY = Zorbelin_GetMousePosition()
Zorbelin_HoverMouseOver(BACK_EAST.x, BACK_EAST.y)
play.frames(2)
play.equal(outline(), 0, "the outline's pixels before the door is seen")
play.check(not villagers.said(SEEN), "the door is seen before anyone comes round the bend")

worldMessageBoxText = ""
walk(PAST_THE_BEND)
play.waitFor("the door to be seen", function() return villagers.said(SEEN) end, PATIENCE)
play.waitFor("the door's outline", function() return outline() >= OUTLINED end, 10)
display.keep("old_wall_seen")
-- It shows for four rounds, and then the door looks like the wall again.
play.frames(LIT / 2)
play.check(outline() >= OUTLINED, "the door's outline is gone after half its time")
play.waitFor("the outline to fade", function() return outline() == 0 end, 2 * LIT)

-- Round the bend again: it is found already.
worldMessageBoxText = ""
walk(BACK_EAST)
play.frames(300)
walk(PAST_THE_BEND)
play.frames(300)
play.check(not villagers.said(SEEN), "the door is seen a second time")
play.quit()
