-- The draughts of the ready wits, the ready prayers, the dull wits and the changed knack, from the conjurer's barrel by
-- the inn, drunk by clicks. The ready wits double what the mage's first two circles hold, as her record tells, and
-- leave her third as it was; half a minute on they hold what they did. The ready prayers give the priest one more
-- prayer of each of her first two circles, and none of a circle she holds none of. The dull wits tell the log that
-- the mage can no longer cast wizard spells. The changed knack takes the thief's slipping away from his special
-- abilities and puts the Word of the Well there.
-- display

local barrel = require "barrel"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE, MAGE_NAME = 1, "Isolde" -- the portrait slots
local THIEF = 2
local PRIEST, PRIEST_NAME = 3, "Maren"
local SECOND = 15 -- game ticks
local READY = 30 * SECOND
local LOOK_AGAIN = 30 -- frames between two looks at her record
local PATIENCE = 1000 -- looks: far more than half a minute
local DOUBLED = {2, 2, 1} -- by circle, what the ready wits multiply her slots by
local ONE_MORE = {1, 1, 0} -- by circle, what the ready prayers add to the priest's, where she holds any
local ABILITIES = "Special Abilities"
local SLIP_AWAY, WORD_OF_THE_WELL = "Slip Away", "Word of the Well"
local DULLED = "Can no longer cast wizard spells."

-- How many spells each of the first three circles of the mage's book holds, or of the priest's.
local function slots(slot, name, book)
    return member.fromRecord(slot, name, function(record)
        local held = {}
        for circle = 1, 3 do held[circle] = record[book][circle].maxMemorized end
        return held
    end)
end
local function mages() return slots(MAGE, MAGE_NAME, "mageDetails") end
local function prayers() return slots(PRIEST, PRIEST_NAME, "priestDetails") end

local function now() return timer:GetCurrentTime() end

-- The thief's special abilities, as the bar's chooser offers them: whether it offers that one.
local function offers(ability)
    play.choose(THIEF)
    menus.click(play.actionBarButton(ABILITIES))
    play.frames(3)
    local found = false
    for slot = 0, 11 do
        local text = _G.actionBarTooltip and _G.actionBarTooltip[slot]
        if text and text:find(ability, 1, true) then found = true end
    end
    play.choose(THIEF)
    return found
end

quest.begin()
barrel.fetch(MAGE, "POTWITS", "the draught of the ready wits")

local before = mages()
play.check(before[1] > 0 and before[2] > 0 and before[3] > 0, "the mage holds spells of her first three circles")
member.useFromPack(MAGE, "POTWITS")
local readied = now()
local ready = mages()
for circle, times in ipairs(DOUBLED) do
    play.equal(ready[circle], before[circle] * times, "her circle " .. circle .. " with the ready wits")
end
play.waitFor("the ready wits to be spent", function()
    play.frames(LOOK_AGAIN)
    return mages()[1] == before[1]
end, PATIENCE)
play.check(now() - readied >= READY - SECOND, "the ready wits were spent before half a minute")
local spent = mages()
for circle in ipairs(DOUBLED) do play.equal(spent[circle], before[circle], "her circle " .. circle .. " once spent") end

barrel.fetch(PRIEST, "POTPRAY", "the draught of the ready prayers")
local prayed = prayers()
play.check(prayed[1] > 0 and prayed[2] > 0 and prayed[3] == 0, "the priest holds prayers of her first two circles alone")
member.useFromPack(PRIEST, "POTPRAY")
local more = prayers()
for circle, added in ipairs(ONE_MORE) do
    play.equal(more[circle], prayed[circle] + added, "her circle " .. circle .. " with the ready prayers")
end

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
