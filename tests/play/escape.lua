-- One who leaves the player's sight at a script's word, in the village: Wenna the fisher, told to get out of sight,
-- walks off the part of the village that the view shows, and is gone once she is out of it, nowhere to be found.
-- display

local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local NOWHERE = {x = 690, y = 870} -- a world point on the path south of the well, where nobody stands near
local PATIENCE = 3600 -- frames: a walk across the village, each look taking four

-- Whether the one of that script name is still about: the pointer sent to him leaves the spot where it rested.
local function about(name)
    Zorbelin_HoverMouseOver(NOWHERE.x, NOWHERE.y)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    local x2, y2 = Zorbelin_GetMousePosition()
    return x ~= x2 or y ~= y2
end

quest.begin()
play.check(about("fisher"), "the fisher is not about to begin with")
C:Eval('ActionOverride("fisher", EscapeAreaOffScreen())', FIGHTER)
play.waitFor("the fisher to be gone", function() return not about("fisher") end, PATIENCE / 4)
-- Not merely out of the view: the view looks for her in vain.
Zorbelin_LookAtObjectInWorld("fisher")
play.frames(10)
play.check(not about("fisher"), "the fisher is still somewhere in the village")
play.quit()
