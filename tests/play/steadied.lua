-- A foe's howl puts the thief in terror, in the village, and scripts hold it off and steady him. Under the mark of
-- fear he heeds none of the player's orders. A hold on everyone's state frees him of it only once the hold's time has
-- run out, and he is afraid again once it is let go. Once a script sets his morale right, long before the howl would
-- wear off, the mark has gone and he is the player's to choose again.
-- display

local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, PRIEST = 2, 3 -- the portrait slots
local THIEF_NAME, PRIEST_NAME = "Corvin", "Maren"
local PANIC = "36" -- the mark of fear
local HOWL = "SPIN152"
local STEADY = 3 -- the thinking of a middling morale, between panic (1) and boldness (5)
local DREAD_TICKS = 20 * 15 -- the howl's twenty seconds, in game ticks
local LONG_AFTER = 15 * 60 * 15 -- game ticks: a quarter of an hour
local AREA = 9 -- no portrait slot: the console's actions go to the area's script
local ORDER_FRAMES = 30 -- for an order to be taken up
local LOOKS = 20 -- looks at his record, each some frames

-- The thief's record, reached from the priest's by his portrait: one in terror cannot be chosen himself.
local function afraid()
    return member.recordThrough(PRIEST, PRIEST_NAME, THIEF, THIEF_NAME).statusEffects[PANIC] ~= nil
end

local function chosen()
    play.choose(PRIEST)
    play.choose(THIEF)
    return (_G.characters[_G.id] or {}).name == THIEF_NAME
end

quest.begin()
play.check(not afraid(), "the thief is marked with fear at the start")
play.check(chosen(), "the thief does not heed the player at the start")

C:CreateCreature("KOBOLD")
play.frames(5)
C:Eval(('ActionOverride("kobold", ReallyForceSpellNamed("%s", "thief", 1))'):format(HOWL), 0)
local howled = timer:GetCurrentTime()
play.waitFor("the thief's terror", afraid, LOOKS)
-- The kobold has done what it came for, and goes before it starts a fight.
C:Eval('ActionOverride("kobold", DestroySelf())', 0)
play.check(not chosen(), "the terrified thief heeds the player")

-- ---- The world's hold on everyone's state, which waits for its time to run out

C:Eval(("SetStateOverrideTime(%d)"):format(LONG_AFTER), AREA)
play.frames(ORDER_FRAMES)
C:Eval("SetStateOverrideFlag(TRUE)", AREA)
play.frames(ORDER_FRAMES)
play.check(not chosen(), "the thief heeds the player before the hold's time has run out")
C:Eval("SetStateOverrideTime(0)", AREA)
play.waitFor("the hold to free the thief of his terror", chosen, LOOKS)
C:Eval("SetStateOverrideFlag(FALSE)", AREA)
play.waitFor("the thief's terror once the hold is let go", function() return not chosen() end, LOOKS)

-- ---- Steadied

C:Eval(('ActionOverride("thief", ResetMorale(FALSE, %d))'):format(STEADY), AREA)
play.waitFor("the thief steadied", function() return not afraid() end, LOOKS)
play.check(timer:GetCurrentTime() - howled < DREAD_TICKS / 2, "the howl's terror ran its course before the script: " ..
    timer:GetCurrentTime() - howled)
play.check(chosen(), "the steadied thief does not heed the player")
play.quit()
