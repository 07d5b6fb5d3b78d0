-- The debug keys that order creatures about, in the village, with the program's debug mode on: Control and a letter.
-- A poses the chosen leader and names the pose; X tells where the pointer is; B, over a villager, steps the debug
-- speed and gives it to him; F turns the leader; J has the chosen members jump to the pointer; K, over the thief, has
-- him leave the party, and Q over him again has him join it once more.
-- display
-- start: --set "Program Options" "Debug Mode" 1

local display = require "display"
local log = require "log"
local play = require "play"
local quest = require "quest"
local session = require "session"
local two_orders = require "two_orders"

local FIGHTER, THIEF = 0, 2 -- portrait slots
local AWAY = 80 -- pixels: a jump lands the fighter this far from where he stood at least
local NEAR = 40 -- and this near the pointer

-- What a debug key says in the message log, which is read from empty.
local function says(key, pattern)
    _G.worldMessageBoxText = ""
    display.send("key ctrl+" .. key)
    return play.waitFor("the word of Ctrl+" .. key, function() return log.text():match(pattern) end, 30)
end

quest.begin()
play.choose(FIGHTER)

play.check(says("a", "Sequence %a+"), "no pose named")
play.check(says("x", "Mouse Position:%-?%d+,%-?%d+ +Tile Position:%-?%d+,%-?%d+"), "no place of the pointer told")

Zorbelin_LookAtObjectInWorld("Well")
play.frames(3)
Zorbelin_HoverMouseOverObject("smith")
play.frames(3)
play.equal(says("b", "Speed (%d+)"), "1", "the debug speed after one step")

-- F turns the chosen leader to the next of the sixteen ways with each press: the fighter, seen from the same place,
-- faces another way within a few presses.
local facing = session.lookAtFigure(FIGHTER)
play.waitFor("the fighter to face another way", function()
    display.send("key ctrl+f")
    return two_orders.figureChanged(facing, FIGHTER)
end, 8)

-- The jump: the fighter alone, to a spot of the screen away from him.
Zorbelin_LookAtObjectInWorld("fighter")
play.frames(3)
local from = play.screenPointOf("fighter")
local to = {x = from.x - 2 * AWAY, y = from.y}
display.send("mousemove %d %d", to.x, to.y)
play.frames(3)
display.send("key ctrl+j")
play.waitFor("the fighter's jump", function()
    local now = play.screenPointOf("fighter")
    display.send("mousemove %d %d", to.x, to.y)
    return play.apart(now, from) > AWAY and play.apart(now, to) < NEAR
end, 120)

-- The thief leaves the party, and joins it again.
Zorbelin_LookAtObjectInWorld("thief")
play.frames(3)
Zorbelin_HoverMouseOverObject("thief")
play.frames(3)
display.send("key ctrl+k")
play.waitFor("the thief to leave", function() return game:GetNumCharacters() == quest.partyAtTheStart - 1 end, 120)
Zorbelin_HoverMouseOverObject("thief")
play.frames(3)
display.send("key ctrl+q")
play.waitFor("the thief back", function() return game:GetNumCharacters() == quest.partyAtTheStart end, 120)
play.quit()
