-- A blow that a script calls for, in the village. A kobold is made beside the fighter and made a neutral at once, so
-- that nobody goes at it unbidden: told to attack it for one round, the fighter does, and the log tells of his attack.
-- display

local log = require "log"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann" -- the portrait slot
local KOBOLD, KOBOLD_NAME = "kobold", "Kobold archer"
local SETTLE = 60 -- frames for the party to notice a creature made beside it
local PATIENCE = 600 -- frames: a walk up to the kobold, and a round

local function attacks(who) return ("%s: Attacks %s"):format(who, KOBOLD_NAME) end

quest.begin()
C:Eval(('CreateCreatureObject("%s", Player1, 0)'):format(KOBOLD), FIGHTER)
C:Eval(('ChangeEnemyAlly("%s", NEUTRAL)'):format(KOBOLD), FIGHTER)
play.frames(SETTLE)
_G.worldMessageBoxText = "" -- what the log told before
play.frames(SETTLE)
play.check(not log.said(attacks(FIGHTER_NAME)), "the fighter attacks the neutral kobold unbidden")
C:Eval(('AttackOneRound("%s")'):format(KOBOLD), FIGHTER)
play.waitFor("the fighter's round of attack", function() return log.said(attacks(FIGHTER_NAME)) end, PATIENCE)
play.quit()
