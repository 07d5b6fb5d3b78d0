-- A foe's howl puts the thief in terror, in the village, and a script steadies him. Under the mark of fear he heeds
-- none of the player's orders; once a script sets his morale right, long before the howl would wear off, the mark has gone and he
-- is the player's to choose again.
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
local LOOKS = 20 -- looks at his record, each some frames

-- The thief's record, reached from the priest's by his portrait: one in terror cannot be chosen himself.
local function afraid()
    return member.recordThrough(PRIEST, PRIEST_NAME, THIEF, THIEF_NAME).statusEffects[PANIC] ~= nil
end

local function chosen()
    play.choose(PRIEST)
    play.choose(THIEF)
    return (characters[id] or {}).name == THIEF_NAME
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

C:Eval(('ActionOverride("thief", ResetMorale(FALSE, %d))'):format(STEADY), 9)
play.waitFor("the thief steadied", function() return not afraid() end, LOOKS)
play.check(timer:GetCurrentTime() - howled < DREAD_TICKS / 2, "the howl's terror ran its course before the script")
play.check(chosen(), "the steadied thief does not heed the player")
play.quit()
