-- Walks that scripts call off, in the village. A script sends the fighter off to the fire, west across the green;
-- another, of the priest's, orders him to face the north, and he stops where he is, far short of it. He stops as well
-- when the player sent him off with a click, and when a script sends him off once more. In the second start he stops,
-- twice, when her script clears what he is doing.
-- display
-- start:
-- start:

local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local PRIEST = 3 -- whose script line calls the walk off
local START, FIRESIDE = "[620.560]", {x = 330, y = 680} -- world points
local NORTH = 8
local SETTING_OFF = 30 -- frames: a few steps
local STILL = 2 -- screen pixels: as far as one who stands may seem to move
local FAR = 100 -- screen pixels: well short of the fire
local LOOKS = 60 -- looks, each some frames

-- How far the fighter stands from the fire, on the screen.
local function fromTheFire()
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(2)
    local him = play.screenPointOf("fighter")
    Zorbelin_HoverMouseOver(FIRESIDE.x, FIRESIDE.y)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return play.apart(him, {x = x, y = y})
end

local function standsStill()
    local before = fromTheFire()
    play.frames(15)
    return math.abs(fromTheFire() - before) <= STILL
end

-- How the fighter is sent off to the fire.
local function byScript() C:Eval(("MoveToPoint([%d.%d])"):format(FIRESIDE.x, FIRESIDE.y), FIGHTER) end
local function byClick()
    play.choose(FIGHTER)
    play.clickGround(FIRESIDE)
end

local function calledOff(setOff, stop, what)
    C:Eval(("JumpToPoint(%s)"):format(START), FIGHTER)
    play.waitFor("the fighter back at the start", standsStill, LOOKS)
    local away = fromTheFire()
    setOff()
    play.frames(SETTING_OFF)
    C:Eval(stop, PRIEST)
    play.waitFor("the fighter to stop, " .. what, standsStill, LOOKS)
    local left = fromTheFire()
    play.check(left < away, what .. ": the fighter never set off")
    play.check(left > FAR, ("%s: the fighter went on to %d pixels from the fire"):format(what, left))
end

quest.begin()
if play.start == 1 then
    local face = ("OrderFace(Player1, %d)"):format(NORTH)
    calledOff(byScript, face, "ordered to face the north")
    calledOff(byClick, face, "sent off by a click and ordered to face the north")
    calledOff(byScript, face, "sent off once more and ordered to face the north")
else
    calledOff(byScript, "ClearActions(Player1)", "his actions cleared")
    calledOff(byScript, "ClearActions(Player1)", "sent off once more and his actions cleared")
end
play.quit()
