-- The thunderhead staff, by clicks, in the village. The mage readies it in place of the wand of the snail and points
-- it at the fighter's portrait: he takes a charge of three bolts, the first at once and the others two seconds apart,
-- each of one six-sided die, and the log tells of each; then no more.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE = 0, 1 -- the portrait slots
local FIGHTER_NAME, MAGE_NAME = "Brann", "Isolde"
local STAFF, STAFF_SLOT = "Thunderhead staff", "personal2" -- her third quick slot
local BOLTS = 3
local BETWEEN_BOLTS = 60 -- frames: two seconds of the game's

local function charges() return member.charges(MAGE, STAFF_SLOT, "the staff in the mage's quick slot") end

-- The harm of each bolt that the log tells of.
local function bolts()
    local found = {}
    for amount in log.text():gmatch(FIGHTER_NAME .. ": Hit by " .. MAGE_NAME .. " for (%d+)") do
        found[#found + 1] = tonumber(amount)
    end
    return found
end

quest.begin()
member.readyFromPack(MAGE, STAFF_SLOT, "THUNDER", "the thunderhead staff", "SLOWAND", "the wand of the snail")
Zorbelin_LookAtObjectInWorld("fighter")
local full = play.hitPoints(FIGHTER)
member.useAtPortrait(MAGE, STAFF, FIGHTER, charges, 0)
local frames = 0
play.waitFor("the first bolt", function()
    play.frames(5)
    return #bolts() >= 1
end, 60)
display.keep("thunder_first")
play.waitFor("the third bolt", function()
    play.frames(5)
    frames = frames + 5
    return #bolts() >= BOLTS
end, 12 * BETWEEN_BOLTS / 5)
play.check(frames >= BETWEEN_BOLTS, "the two later bolts came " .. frames .. " frames after the first")
play.frames(6 * BETWEEN_BOLTS)
local struck = bolts()
play.equal(#struck, BOLTS, "the bolts of the charge")
local harm = 0
for _, amount in ipairs(struck) do
    play.check(amount >= 1 and amount <= 6, "a bolt of one six-sided die dealt " .. amount)
    harm = harm + amount
end
play.equal(play.hitPoints(FIGHTER), full - harm, "the fighter's hit points after the charge")
play.quit()
