-- The iron fist, in the village. A kobold is made beside the fighter and made a neutral, so that nobody goes at it
-- unbidden. The fighter drinks a draught of phlegm, whose marks hold the iron fist's own and which holds him back for
-- half a minute; once it lets him go, the kobold drinks one too, which keeps it on its feet for a while, and in his
-- own figure, told to attack the kobold for a round, he aims as he always does. With the draught of the iron fist
-- drunk he stands in the fist's figure, and his next round aims three points the truer, as the log's lines of combat
-- tell.
-- display
-- start: --set "Game Options" "Extra Combat Info" 1

local log = require "log"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local KOBOLD = "kobold"
local SETTLE = 60 -- frames for the party to notice a creature made beside it
local PATIENCE = 600 -- frames: a walk up to the kobold, and a round
local HELD_BACK = 1000 -- frames: the half minute that the draught of phlegm holds its drinker back, and more

local function aimed(bonus) return log.said((" +Fist of Iron:%d "):format(bonus)) end

local function roundOfAttack(bonus, before, held)
    _G.worldMessageBoxText = "" -- what the log told before
    C:Eval((before or "") .. ('AttackOneRound("%s")'):format(KOBOLD), FIGHTER)
    play.waitFor("a round aimed with " .. bonus .. " of the iron fist", function() return aimed(bonus) end,
        PATIENCE + (held or 0))
end

quest.begin()
C:Eval(('CreateCreatureObject("%s", Player1, 0)'):format(KOBOLD), FIGHTER)
C:Eval(('ChangeEnemyAlly("%s", NEUTRAL)'):format(KOBOLD), FIGHTER)
C:Eval(('GiveItemCreate("POTPHLG", "%s", 1, 0, 0)'):format(KOBOLD), FIGHTER)
play.frames(SETTLE)
C:Eval('GiveItemCreate("POTPHLG", Myself, 1, 0, 0)', FIGHTER)
-- The wait is the first thing that he does once the draught lets him go, and the kobold drinks after it.
local drinks = 'UseItem("POTPHLG", Myself)\nSmallWait(1)\nActionOverride("%s", UseItem("POTPHLG", Myself))\n'
roundOfAttack(0, drinks:format(KOBOLD), HELD_BACK)

C:Eval('GiveItemCreate("ST2FIST", Myself, 1, 0, 0)', FIGHTER)
roundOfAttack(3, 'UseItem("ST2FIST", Myself)\n')
play.check(not aimed(0), "a blow aimed without the iron fist after the draught")
play.quit()
