-- The draughts of the ready wits, the dull wits and the changed knack, from the conjurer's barrel by the inn, drunk by
-- clicks. The ready wits double what the mage's first two circles hold, as her record tells, and leave her third as
-- it was and her priest's circles, of which she has none, empty; half a minute on they hold what they did. The dull
-- wits tell the log that she can no longer cast wizard spells. The changed knack takes the thief's slipping away
-- from his special abilities and puts the Word of the Well there.
-- display

local barrel = require "barrel"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE, MAGE_NAME = 1, "Isolde" -- the portrait slots
local THIEF = 2
local SECOND = 15 -- game ticks
local READY = 30 * SECOND
local LOOK_AGAIN = 30 -- frames between two looks at her record
local PATIENCE = 1000 -- looks: far more than half a minute
local DOUBLED = {2, 2, 1} -- by circle, what the ready wits multiply her slots by
local ABILITIES = "Special Abilities"
local SLIP_AWAY, WORD_OF_THE_WELL = "Slip Away", "Word of the Well"
local DULLED = "Can no longer cast wizard spells."

-- How many spells each of her mage's circles holds, and her priest's first.
local function slots()
    return member.fromRecord(MAGE, MAGE_NAME, function(record)
        local held = {}
        for circle = 1, #DOUBLED do held[circle] = record.mageDetails[circle].maxMemorized end
        held.priest = record.priestDetails[1].maxMemorized
        return held
    end)
end

local function now() return timer:GetCurrentTime() end

-- The thief's special abilities, as the bar's chooser offers them: whether it offers that one.
local function offers(ability)
    play.choose(THIEF)
    menus.click(play.actionBarButton(ABILITIES))
    play.frames(3)
    local found = false
    for slot = 0, 11 do
        local text = actionBarTooltip and actionBarTooltip[slot]
        if text and text:find(ability, 1, true) then found = true end
    end
    play.choose(THIEF)
    return found
end

quest.begin()
barrel.fetch(MAGE, "POTWITS", "the draught of the ready wits")

local before = slots()
play.check(before[1] > 0 and before[2] > 0 and before[3] > 0, "the mage holds spells of her first three circles")
play.equal(before.priest, 0, "the priest's spells the mage holds")
member.useFromPack(MAGE, "POTWITS")
local readied = now()
local ready = slots()
for circle, times in ipairs(DOUBLED) do
    play.equal(ready[circle], before[circle] * times, "her circle " .. circle .. " with the ready wits")
end
play.equal(ready.priest, 0, "the priest's spells she holds with the ready wits")
play.waitFor("the ready wits to be spent", function()
    play.frames(LOOK_AGAIN)
    return slots()[1] == before[1]
end, PATIENCE)
play.check(now() - readied >= READY - SECOND, "the ready wits were spent before half a minute")
local spent = slots()
for circle in ipairs(DOUBLED) do play.equal(spent[circle], before[circle], "her circle " .. circle .. " once spent") end

play.equal(log.linesWith(DULLED), 0, "the log on her wizard spells before the dull wits")
barrel.fetch(MAGE, "POTDULL", "the draught of the dull wits")
member.useFromPack(MAGE, "POTDULL")
play.waitFor("the log to tell of the dull wits", function() return log.linesWith(DULLED) == 1 end, 60)

play.check(offers(SLIP_AWAY), "the thief's special abilities lack " .. SLIP_AWAY)
play.check(not offers(WORD_OF_THE_WELL), "the thief's special abilities offer " .. WORD_OF_THE_WELL .. " before the draught")
barrel.fetch(THIEF, "POTCHNG", "the draught of the changed knack")
member.useFromPack(THIEF, "POTCHNG")
play.frames(10)
play.check(not offers(SLIP_AWAY), "the thief's special abilities still offer " .. SLIP_AWAY)
play.check(offers(WORD_OF_THE_WELL), "the thief's special abilities lack " .. WORD_OF_THE_WELL)
play.quit()
