-- The earthing ring against the thunderhead staff, by clicks, in the village. The fighter puts the ring on, and the
-- log tells him that it wards him, and says no more of it however often he is struck; then the mage's staff, pointed at his portrait, spends a charge on him, and
-- none of its three bolts harms him. With the ring back in his pack, the next charge strikes him.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE = 0, 1 -- the portrait slots
local FIGHTER_NAME, MAGE_NAME = "Brann", "Isolde"
local RING = "EARTHRG"
local WARDED = FIGHTER_NAME .. ": Warded by Earthing ring"
local STAFF, STAFF_SLOT = "Thunderhead staff", "personal2" -- the mage's third quick slot
local CHARGE = 400 -- frames: the three bolts, two seconds apart, with room to spare

local function charges() return member.charges(MAGE, STAFF_SLOT, "the staff in the mage's quick slot") end
local function bolts() return log.linesWith(FIGHTER_NAME .. ": Hit by " .. MAGE_NAME) end
local function pointTheStaff()
    member.useAtPortrait(MAGE, STAFF, FIGHTER, charges, 0)
    play.frames(CHARGE)
end

quest.begin()
member.readyFromPack(MAGE, STAFF_SLOT, "THUNDER", "the thunderhead staff", "SLOWAND", "the wand of the snail")
Zorbelin_LookAtObjectInWorld("fighter")
local pack = member.findInPack(FIGHTER, RING, "the earthing ring")
member.moveItem(FIGHTER, RING, "the earthing ring", pack, "ring0")
play.waitFor("the ring's word", function()
    play.frames(10)
    return log.said(WARDED)
end, 30)
-- Once, and for him alone: carried on the pointer, the ring is tried on each of the party only in thought.
local full, words = play.hitPoints(FIGHTER), log.linesWith(WARDED)
play.equal(words, 1, "the ring's words as it goes on")
play.equal(log.linesWith(": Warded by Earthing ring"), 1, "the ring's words for all the party")

pointTheStaff()
display.keep("earthing_warded")
play.equal(bolts(), 0, "the bolts that harmed the warded fighter")
play.equal(play.hitPoints(FIGHTER), full, "the warded fighter's hit points")
play.equal(log.linesWith(WARDED), words, "the ring's words once the charge is spent")

member.moveItem(FIGHTER, RING, "the earthing ring", "ring0", pack)
pointTheStaff()
display.keep("earthing_struck")
play.equal(bolts(), 3, "the bolts that struck the fighter without the ring")
play.check(play.hitPoints(FIGHTER) < full, "the fighter's hit points without the ring")
play.quit()
