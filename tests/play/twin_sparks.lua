-- The wand of twin sparks, by clicks, in the village: an item whose one use reaches two creatures. The thief takes
-- it from the conjurer's barrel by the inn and readies it; after its button, a click on the fighter's portrait leaves
-- the pointer waiting for its second target, and a click on the mage's sends the wave. One charge goes, and the
-- records of the fighter and the mage bear its spark, while the priest's and the thief's own do not.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, THIEF, PRIEST = 0, 1, 2, 3 -- the portrait slots
local PARTY = {[0] = "Brann", "Isolde", "Corvin", "Maren"}
local WAND_SLOT = "personal2" -- the thief's third quick slot
local WAND = "Wand of twin sparks"
local SPARK = "102" -- its mark
local CHARGES = 3

local function charges() return member.charges(THIEF, WAND_SLOT, "the wand of twin sparks in the thief's quick slot") end
local function sparked(slot)
    return member.fromRecord(slot, PARTY[slot], function(record) return record.statusEffects[SPARK] ~= nil end)
end

quest.begin()
barrel.open(THIEF)
barrel.take("TWINWND", "the wand of twin sparks")
barrel.close()
member.readyFromPack(THIEF, WAND_SLOT, "TWINWND", "the wand of twin sparks", "BASILSK", "the basilisk's eyes")
play.equal(charges(), CHARGES, "the wand's charges at first")
for slot = 0, #PARTY do play.check(not sparked(slot), PARTY[slot] .. " bears the spark before the wand is used") end

play.choose(THIEF)
menus.click(play.actionBarButton(WAND))
play.frames(3)
Zorbelin_OnPortraitLClick(FIGHTER)
play.frames(3)
play.check(game:GetState() ~= 0, "the pointer no longer waits for the second target")
Zorbelin_OnPortraitLClick(MAGE)
play.frames(3)
play.equal(game:GetState(), 0, "the pointer's mode once both are picked")
play.waitFor("the charge to go", function()
    play.frames(15)
    return charges() < CHARGES
end, 40)
play.frames(30)
play.equal(charges(), CHARGES - 1, "the wand's charges after one wave")

for slot, bears in pairs({[FIGHTER] = true, [MAGE] = true, [THIEF] = false, [PRIEST] = false}) do
    play.equal(sparked(slot), bears, "the spark on " .. PARTY[slot])
end
play.quit()
