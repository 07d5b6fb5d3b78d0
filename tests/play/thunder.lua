-- The thunderhead staff, by clicks, in the village. The mage readies it in place of the wand of the snail and points
-- it at the fighter's portrait: he takes a charge of three bolts, the first at once and the others two seconds apart,
-- each of one six-sided die, and the log tells of each; then no more.
-- display
-- start: --set "Program Options" Tooltips 1

local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE = 0, 1 -- the portrait slots
local FIGHTER_NAME, MAGE_NAME = "Brann", "Isolde"
local STAFF, STAFF_SLOT = "Thunderhead staff", "personal2" -- her third quick slot
local BOLTS = 3
local BETWEEN_BOLTS = 60 -- frames: two seconds of the game's

local function charges() return member.charges(MAGE, STAFF_SLOT, "the staff in the mage's quick slot") end

quest.begin()
member.readyFromPack(MAGE, STAFF_SLOT, "THUNDER", "the thunderhead staff", "SLOWAND", "the wand of the snail")
Zorbelin_LookAtObjectInWorld("fighter")
local full = play.hitPoints(FIGHTER)
local struck = member.boltsAtPortrait({
    slot = MAGE,
    button = STAFF,
    target = FIGHTER,
    charges = charges,
    count = BOLTS,
    between = BETWEEN_BOLTS,
    casterName = MAGE_NAME,
    targetName = FIGHTER_NAME,
    picture = "thunder_first",
})
local harm = 0
for _, amount in ipairs(struck) do
    play.check(amount >= 1 and amount <= 6, "a bolt of one six-sided die dealt " .. amount)
    harm = harm + amount
end
play.equal(play.hitPoints(FIGHTER), full - harm, "the fighter's hit points after the charge")
play.quit()
