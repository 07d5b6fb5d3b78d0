-- The priest's own turning, by clicks, in the village. A barrow wight rises among the party, and the priest takes up
-- the turning by her action bar's button: the message log says that she turns the undead, and, a round or a few
-- later, that her faith has turned him. Another click on the button ends the turning, as the log says too. Her faith
-- strengthened by a script, she turns again at another wight that rises, which is destroyed, not turned.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PRIEST, PRIEST_NAME = 3, "Maren" -- the portrait slot
local TURN = "Turn Undead"
local WIGHT = "WIGHT"
local BEGUN = PRIEST_NAME .. ": Turns undead"
local TURNED = PRIEST_NAME .. ": Turned"
local STOPPED = PRIEST_NAME .. ": Stops turning undead"
local ROUNDS = 12 -- of some 100 frames each

quest.begin()
C:CreateCreature(WIGHT)
play.frames(20)
play.check(not log.said(TURNED), "the wight is turned before the priest begins")

play.choose(PRIEST)
menus.click(play.actionBarButton(TURN))
play.waitFor("the turning begun", function()
    play.frames(10)
    return log.said(BEGUN)
end, 30)
play.waitFor("the wight turned", function()
    play.frames(20)
    return log.said(TURNED)
end, ROUNDS * 5)
display.keep("turn_undead")

play.choose(PRIEST)
menus.click(play.actionBarButton(TURN))
play.waitFor("the turning ended", function()
    play.frames(10)
    return log.said(STOPPED)
end, 30)

-- ---- Strengthened in her faith by a script, the good priest destroys a wight that rises, and turns none.

local TURN_UNDEAD_LEVEL = 55 -- the stat's number
local MIGHTY = 30 -- far above any wight's level
local turnings = log.linesWith(TURNED)
C:Eval(("SetBaseStat(Myself,%d,%d,0)"):format(TURN_UNDEAD_LEVEL, MIGHTY), PRIEST)
C:CreateCreature(WIGHT)
play.frames(20)
play.check(play.nameOf(WIGHT) ~= "", "no wight stands to be destroyed")
play.choose(PRIEST)
menus.click(play.actionBarButton(TURN))
play.waitFor("the wight destroyed", function()
    play.frames(20)
    return play.nameOf(WIGHT) == ""
end, ROUNDS * 5)
play.equal(log.linesWith(TURNED), turnings, "the lines of a wight turned")
play.quit()
