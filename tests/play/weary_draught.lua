-- The draught of weariness, from the conjurer's barrel by the inn, drunk by the thief by clicks: his record marks him
-- fatigued, and the log says so, until its half minute is over; then the mark is gone.
-- display

local barrel = require "barrel"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local FATIGUED = "39" -- of the portrait marks
local SECOND = 15 -- game ticks
local WEARY = 30 * SECOND
local LOOK_AGAIN = 30 -- frames between two looks at his record
local PATIENCE = 200 -- looks

local function fatigued()
    return member.fromRecord(THIEF, THIEF_NAME, function(record) return record.statusEffects[FATIGUED] ~= nil end)
end

local function now() return timer:GetCurrentTime() end

quest.begin()
play.check(not fatigued(), "the thief is fatigued before the draught")
barrel.drink(THIEF, "POTWEAR", "the draught of weariness")
local drunk = now()
play.check(fatigued(), "the thief is not marked fatigued after the draught")
play.check(log.text():find(THIEF_NAME .. ": Fatigued", 1, true), "the log does not say that he is fatigued")
play.waitFor("the weariness to pass", function()
    play.frames(LOOK_AGAIN)
    return not fatigued()
end, PATIENCE)
play.check(now() - drunk >= WEARY - SECOND, ("the weariness passed after only %d ticks"):format(now() - drunk))
play.quit()
