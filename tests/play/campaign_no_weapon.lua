-- The campaign's inventory, by clicks, where the first weapon slot is clicked with nothing in hand: while the
-- protagonist has a weapon in none of his weapon slots, it says that there is no weapon to hold, and the hand stays
-- empty. His sword is put away into his pack for it, and taken up again afterwards.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local inventory = require "inventory"
local member = require "member"
local play = require "play"

local NO_WEAPON = "There is no weapon to hold."

campaign_start.newGame("Unarmed")
play.frames(20)
play.choose(0)
inventory.open()
local sword = play.check(inventory.itemIn("weapon0"), "the protagonist holds no weapon at first").res:upper()
inventory.click("weapon0")
play.check(_G.inventoryHolding, "the weapon was not taken up")
local free = play.check(member.freePackSlot(), "no room in his pack")
inventory.click(free)
play.waitFor("the hand emptied", function() return not _G.inventoryHolding end, 30)

_G.TEXT_inventoryError = ""
inventory.click("weapon0")
play.waitFor("the word that there is no weapon", function() return _G.TEXT_inventoryError == NO_WEAPON end, 60)
play.check(not _G.inventoryHolding, "something was taken up from the empty slot")

inventory.click(play.check(member.packSlotOf(sword), "the sword is not in his pack"))
inventory.click("weapon0")
play.waitFor("the sword in hand again", function() return inventory.itemIn("weapon0") ~= nil end, 30)
inventory.close()
play.quit()
