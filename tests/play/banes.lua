-- The banes of beasts and of the dead, from the conjurer's barrel by the inn, by clicks, in the village. A barrow wight
-- rises among the party, whom only magic harms. The fighter drinks the bane of beasts and goes at him: his sword does
-- the wight no harm, as the message log tells, for the wight is no beast. He drinks the bane of the dead and goes at
-- him again, and now his blows tell.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann" -- the portrait slot
local WIGHT = "WIGHT"
local NO_HARM = FIGHTER_NAME .. ": The weapon does no harm."
local HIT = "Barrow wight: Hit by " .. FIGHTER_NAME
local PATIENCE = 1800 -- frames: a fight of some rounds
local AGAIN = 300 -- frames without a word of it before he is sent at the wight again

local function fightUntil(what, text) member.fightUntil(FIGHTER, WIGHT, what, text, AGAIN, PATIENCE) end

quest.begin()
barrel.open(FIGHTER)
barrel.take("EFBEST", "the bane of beasts")
barrel.take("EFBANE", "the bane of the dead")
barrel.close()

member.useFromPack(FIGHTER, "EFBEST")
C:CreateCreature(WIGHT)
play.frames(20)
fightUntil("a blow that does no harm", NO_HARM)
play.equal(log.linesWith(HIT), 0, "the blows that told with the bane of beasts")

member.useFromPack(FIGHTER, "EFBANE")
fightUntil("a blow that tells", HIT)
play.quit()
