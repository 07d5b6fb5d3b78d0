-- A paladin's turning, by clicks, in the village. Sir Hadric, a paladin of the seventh level, joins the party, and a
-- barrow wight and Oswin the Fallen, a paladin of evil heart, come among it. Hadric takes up the turning by his action
-- bar's button: the log says that he turns the undead, that his faith has turned the wight, and, a round or a few
-- later, that his holy power has turned the fallen knight too. Another click ends the turning.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PALADIN, PALADIN_NAME = quest.partyAtTheStart, "Sir Hadric" -- the portrait slot he joins in
local TURN = "Turn Undead"
local BEGUN = PALADIN_NAME .. ": Turns undead"
local TURNED = PALADIN_NAME .. ": Turned"
local BY_HOLY_POWER = PALADIN_NAME .. ": Turned by holy power"
local STOPPED = PALADIN_NAME .. ": Stops turning undead"
local ROUNDS = 12 -- of some 100 frames each

-- The lines that tell of the wight turned, and of the fallen knight.
local function undeadTurned() return log.linesWith(TURNED) - log.linesWith(BY_HOLY_POWER) end
local function knightTurned() return log.linesWith(BY_HOLY_POWER) end

quest.begin()
C:CreateCreature("HADRIC")
play.frames(10)
C:Eval('ActionOverride("hadric", JoinParty())', 0)
play.waitFor("the paladin to join", function()
    play.frames(10)
    return game:GetNumCharacters() == quest.partyAtTheStart + 1
end, 60)
C:CreateCreature("WIGHT")
C:CreateCreature("OSWIN")
play.frames(20)
play.equal(undeadTurned() + knightTurned(), 0, "lines of turning before the paladin begins")

play.choose(PALADIN)
menus.click(play.actionBarButton(TURN))
play.waitFor("the turning begun", function()
    play.frames(10)
    return log.said(BEGUN)
end, 30)
play.waitFor("the wight turned", function()
    play.frames(20)
    return undeadTurned() > 0
end, ROUNDS * 5)
play.waitFor("the fallen knight turned", function()
    play.frames(20)
    return knightTurned() > 0
end, ROUNDS * 5)
play.frames(10)
display.keep("paladin_turning")

play.choose(PALADIN)
menus.click(play.actionBarButton(TURN))
play.waitFor("the turning ended", function()
    play.frames(10)
    return log.said(STOPPED)
end, 30)
play.quit()
