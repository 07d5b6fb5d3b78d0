-- The ring of ill luck and its curse, by clicks, in the village. The fighter takes the ring from the finds at his feet
-- and hands it to the priest, who puts it on: her armour class is a point worse, and the ring will not come off. She
-- reads the scroll of lifting from her quick slot: the ring comes off into her pack, and her armour class is what it
-- was.
-- display

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, PRIEST, PRIEST_NAME = 0, 3, "Maren" -- the portrait slots
local RING = "DOOMRNG"
local SCROLL_NAME = "Scroll of lifting"
local WORSE = 1 -- of the armour class, where less is better

local function armour()
    return member.fromRecord(PRIEST, PRIEST_NAME, function(record) return record.AC.current end)
end

quest.begin()
local unringed = armour()

play.choose(FIGHTER)
inventory.open()
inventory.click(play.check(inventory.onGround(RING), "the ring at the fighter's feet"))
play.check(_G.inventoryHolding, "the ring was not taken up")
inventory.clickPortrait(PRIEST)
play.check(not _G.inventoryHolding, "the ring was not handed over")
inventory.close()

member.putOnCursed(PRIEST, RING, "the ring", "ring0")
play.equal(armour(), unringed + WORSE, "the armour class under the ring")

member.liftCurse(PRIEST, SCROLL_NAME, "the ring", "ring0")
inventory.open()
play.check(member.packSlotOf(RING), "the ring is not in the pack")
display.keep("ill_luck_lifted")
inventory.close()
play.equal(armour(), unringed, "the armour class with the ring off")
play.quit()
