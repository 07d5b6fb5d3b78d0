-- Times and places that scripts draw or read, in the village. A line that a script runs after a wait of two to three
-- seconds comes that long after, by the game's clock; a timer set to run out two to three seconds on is set that far
-- ahead; and a kobold made where a variable says stands at that point.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local TICKS_PER_SECOND = 15 -- of the game's clock
local SHORTEST, LONGEST = 2, 3 -- seconds
local SLACK = 2 -- ticks: from the line typed to its being run
local KOBOLD_SPOT = {x = 560, y = 800} -- a world point by the sign, away from the party
local PATIENCE = 600 -- frames

local function global(name) return Zorbelin_GetScriptVarInt(name) end
local function within(ticks, what)
    play.check(ticks >= SHORTEST * TICKS_PER_SECOND and ticks <= LONGEST * TICKS_PER_SECOND + SLACK,
        ("%s: %d ticks"):format(what, ticks))
end

quest.begin()

-- ---- A wait of a drawn length

local asked = timer:GetCurrentTime()
C:Eval(('WaitBetween(%d, %d)\nSetGlobal("acWaited","GLOBAL",1)'):format(SHORTEST, LONGEST), FIGHTER)
play.waitFor("the line after the wait", function() return global("acWaited") == 1 end, PATIENCE)
within(timer:GetCurrentTime() - asked, "the wait")

-- ---- A timer of a drawn length

local set = timer:GetCurrentTime()
C:Eval(('SetGlobalTimerBetween("acHourglass","GLOBAL",%d,%d)'):format(SHORTEST, LONGEST), FIGHTER)
play.waitFor("the timer set", function() return global("acHourglass") ~= 0 end, PATIENCE)
within(global("acHourglass") - set, "the timer's time ahead")

-- ---- A creature made at a variable's point, which holds x in its upper half and y in its lower one

C:Eval(('SetGlobal("acKoboldSpot","GLOBAL",%d)'):format(KOBOLD_SPOT.x * 65536 + KOBOLD_SPOT.y), FIGHTER)
play.waitFor("the point kept", function() return global("acKoboldSpot") ~= 0 end, PATIENCE)
-- Made a neutral at once, and without thought, it neither starts a fight nor walks off.
C:Eval('CreateCreatureAtVariable("acKoboldSpot","GLOBAL","kobold")\nChangeEnemyAlly("kobold", NEUTRAL)\n' ..
    'DisableAI("kobold", TRUE)', FIGHTER)
play.waitFor("the kobold at the variable's point", function() return play.standsNear("Kobold archer", KOBOLD_SPOT) end,
    4)
play.quit()
