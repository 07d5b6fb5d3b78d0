-- The oil of silvering, by clicks, in the village. A barrow wight rises among the party, and the fighter goes at him:
-- his sword does the wight no harm, as the message log tells, for only magic harms the dead that walk. He drinks the
-- oil from his pack and goes at him again, and now his blows tell.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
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

-- He is sent at the wight, until the log says what is looked for.
local function fightUntil(what, text) member.fightUntil(FIGHTER, WIGHT, what, text, AGAIN, PATIENCE) end

quest.begin()
C:CreateCreature(WIGHT)
play.frames(20)
fightUntil("a blow that does no harm", NO_HARM)
display.keep("silvering_no_harm")
play.equal(log.linesWith(HIT), 0, "the blows that told before the oil")

member.useFromPack(FIGHTER, "OILSILV")
fightUntil("a blow that tells", HIT)
display.keep("silvering_hit")
play.quit()
