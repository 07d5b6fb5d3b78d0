-- The draughts of the fading and of the return, from the conjurer's barrel by the inn, drunk by the fighter by clicks.
-- He is given the script EFSENSE, which keeps in a global whether he is all but see-through: 1 once he is, 2 once he
-- is not again. The fading leaves him a glassy shadow within seconds, and he stays so; the return makes him solid.
-- display

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local NEVER, ON, OFF = 0, 1, 2
local READ = 300 -- frames: the script's passes come every second or so, and the fade takes under two seconds
local STAYS = 300 -- frames he is watched to stay faded

local function faded() return Zorbelin_GetScriptVarInt("EfFADED") end

quest.begin()
C:Eval('ChangeAIScript("EFSENSE",0)', FIGHTER)
barrel.open(FIGHTER)
barrel.take("EFFADE", "the draught of the fading")
barrel.take("EFBACK", "the draught of the return")
barrel.close()
play.frames(READ)
play.equal(faded(), NEVER, "whether the fighter is faded before the draughts")

member.useFromPack(FIGHTER, "EFFADE")
play.waitFor("the fighter to fade", function() return faded() == ON end, READ)
Zorbelin_LookAtObjectInWorld("fighter")
display.keep("fading_shadow")
play.frames(STAYS)
play.equal(faded(), ON, "whether the fighter is faded a while after the draught")

member.useFromPack(FIGHTER, "EFBACK")
play.waitFor("the fighter to be solid again", function() return faded() == OFF end, READ)
play.quit()
