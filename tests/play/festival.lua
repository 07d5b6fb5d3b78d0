-- The festival draught, drunk from the priest's pack by clicks. It only makes a show: the message log tells of the
-- sparks about her, a cheer floats over her head, her record shows the merry mark, and her hit points stay as they
-- were. The sobering draught takes the mark off again at once.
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
local MERRY_ICON = "90"

local function record() return _G.characters[_G.currentID] end

-- What the record's marks are, opening and leaving it.
local function marked()
    member.openRecord(PRIEST, PRIEST_NAME)
    local mark = record().statusEffects[MERRY_ICON] ~= nil
    member.leaveRecord()
    play.frames(5)
    return mark
end

-- As the player does it: the item panel of the draught in her pack, its use button, and back to the world.
local function drink(res, what)
    play.choose(PRIEST)
    inventory.open()
    inventory.examine(play.check(member.packSlotOf(res), what .. " in the priest's pack"))
    display.click("itemUse")
    inventory.close()
end

quest.begin()
local nowBefore, mostBefore = play.hitPoints(PRIEST)

play.check(not marked(), "no merry mark before the draught")
drink("POTFEST", "the festival draught")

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
play.check(marked(), "the merry mark on her record")

drink("POTSOBR", "the sobering draught")
play.waitFor("the sobering draught drunk", function()
    inventory.open()
    local gone = member.packSlotOf("POTSOBR") == nil
    inventory.close()
    return gone
end, 20)
play.frames(10)
play.check(not marked(), "the merry mark taken off")
play.quit()
