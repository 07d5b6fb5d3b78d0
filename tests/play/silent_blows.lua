-- An attack given without a sound, in the village, with the rolls spelt out in the log. The party's own scripts are
-- switched off, and a script makes two giant rats beside the fighter, foes that do not think, and orders him to
-- attack every foe in turn without a word. He goes at one rat and, once it has fallen, at the other, till both lie
-- dead: his rolls are in the log, but never a word that he attacks, nor of what his blows take from them.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local display = require "display"
local log = require "log"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann" -- the portrait slot
local RAT, RAT_NAME = "giantrat", "Giant rat"
local RATS = 2
local PARTY = {"Player1", "Player2", "Player3", "Player4"}
local PATIENCE = 3600 -- frames: a fight of some rounds against each

quest.begin()
for _, member in ipairs(PARTY) do C:Eval(("DisableAI(%s, TRUE)"):format(member), FIGHTER) end
for _ = 1, RATS do
    C:Eval(('CreateCreatureObject("%s", Player1, 0)'):format(RAT), FIGHTER)
    C:Eval(('DisableAI("%s", TRUE)'):format(RAT), FIGHTER)
    C:Eval(('ChangeEnemyAlly("%s", ENEMY)'):format(RAT), FIGHTER)
end
play.frames(30)
local dead = Zorbelin_GetScriptVarInt("giantrat_Dead_Kaputz")
C:Eval("GroupAttack([ENEMY])", FIGHTER)

play.waitFor("both rats to fall", function()
    return Zorbelin_GetScriptVarInt("giantrat_Dead_Kaputz") == dead + RATS
end, PATIENCE)
display.keep("silent_blows_fallen")

local rolls = 0
for _ in log.text():gmatch(FIGHTER_NAME .. ": Roll:%d+  %+DamageMod") do rolls = rolls + 1 end
play.check(rolls >= RATS, "the fighter's blows that the log rolls: " .. rolls)
play.check(not log.said(FIGHTER_NAME .. ": Attacks"), "the log says that the fighter attacks")
play.check(not log.said(RAT_NAME .. ": Hit by " .. FIGHTER_NAME), "the log tells of the fighter's blows")
play.quit()
