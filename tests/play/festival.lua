-- The festival draught, drunk from the priest's pack by clicks. It only makes a show: the message log tells of the
-- sparks about her, a cheer floats over her head, and her hit points stay as they were.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local inventory = require "inventory"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local PRIEST = 3 -- the portrait slot
local PRIEST_NAME = "Maren"
local FIZZ = "Sparks crackle about the drinker!"
local CHEER = "Huzzah!"

quest.begin()
local nowBefore, mostBefore = play.hitPoints(PRIEST)

play.choose(PRIEST)
inventory.open()
inventory.examine(play.check(member.packSlotOf("POTFEST"), "the festival draught in the priest's pack"))
display.click("itemUse")
inventory.close()

play.waitFor("the sparks told of", function() return log.said(PRIEST_NAME .. ": " .. FIZZ) end, 60)
display.keep("festival_sparks")
play.waitFor("the cheer", function() return log.said(CHEER) end, 60)
play.frames(30)
local now, most = play.hitPoints(PRIEST)
play.equal(now, nowBefore, "her hit points")
play.equal(most, mostBefore, "her most hit points")
inventory.open()
play.equal(member.packSlotOf("POTFEST"), nil, "the draught drunk")
inventory.close()
play.quit()
