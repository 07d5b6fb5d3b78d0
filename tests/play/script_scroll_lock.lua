-- The view that a script holds on one creature and lets go, in the village. The thief holds the view on himself: the
-- view turned to the fighter comes back to the thief. Once a script lets it go, the view stays on the fighter.
-- display

local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF = 0, 2 -- the portrait slots
local FIGHTER_NAME, THIEF_NAME = "fighter", "thief" -- their script names
local CENTRED = 12 -- screen pixels from the middle of the view
local PATIENCE = 300 -- frames

local screenPointOf, apart = play.screenPointOf, play.apart

-- The middle of the view, where the fighter stands once the view has turned to him.
local function middle()
    Zorbelin_LookAtObjectInWorld(FIGHTER_NAME)
    play.frames(10)
    return screenPointOf(FIGHTER_NAME)
end

quest.begin()
play.frames(30)
local centre = middle()
play.check(apart(screenPointOf(THIEF_NAME), centre) > 2 * CENTRED, "the thief stands where the fighter does")

-- ---- Held on the thief

C:Eval("LockScroll()", THIEF)
Zorbelin_LookAtObjectInWorld(FIGHTER_NAME)
-- The view keeps the thief's feet a little below its middle, by the height at which he casts.
play.waitFor("the view back on the thief", function()
    return math.abs(screenPointOf(THIEF_NAME).x - centre.x) <= CENTRED
        and apart(screenPointOf(FIGHTER_NAME), centre) > CENTRED
end, PATIENCE)

-- ---- Let go

C:Eval("UnlockScroll()", FIGHTER)
play.waitFor("the view left on the fighter", function()
    Zorbelin_LookAtObjectInWorld(FIGHTER_NAME)
    play.frames(30)
    return apart(screenPointOf(FIGHTER_NAME), centre) <= CENTRED
        and apart(screenPointOf(THIEF_NAME), centre) > 2 * CENTRED
end, PATIENCE)
play.quit()
