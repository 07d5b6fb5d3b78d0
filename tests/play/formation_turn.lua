-- The party sent by the right mouse button, in the village, with the X server's mouse: pressed on the grass south-west
-- of the well and dragged away eastward before it is let go, it turns the party's formation the way the drag points,
-- and the party walks to the spot it was pressed on and gathers there.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"

local PRESS = {x = 430, y = 560} -- a screen point on the grass, in the view that the game starts with
local DRAG_STEPS = 6
local DRAG = 30 -- screen pixels a step, eastward
local GATHERED = 140 -- screen pixels from the spot: a formation's breadth
local MEMBERS = {"fighter", "mage", "thief", "priest"}
local PATIENCE = 60 -- looks, each some frames

local function gathered()
    for _, name in ipairs(MEMBERS) do
        if play.apart(play.screenPointOf(name), PRESS) > GATHERED then return false end
    end
    return true
end

quest.begin()
play.check(not gathered(), "the party stands on the spot already")
play.chooseTheParty()
display.send("mousemove %d %d", PRESS.x, PRESS.y)
play.frames(5)
display.send("mousedown 3")
play.frames(3)
for step = 1, DRAG_STEPS do
    display.send("mousemove %d %d", PRESS.x + step * DRAG, PRESS.y)
    play.frames(3)
end
display.keep("formation_turned")
display.send("mouseup 3")
play.waitFor("the party gathered on the spot", gathered, PATIENCE)
play.quit()
