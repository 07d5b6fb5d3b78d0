-- Handing things over in the inventory, to those who cannot take them: the mage has fallen, and the ring that the
-- fighter holds out to her portrait stays in his hand with the word that the dead carry nothing; handed to the thief
-- instead, who stands beside him, it goes into his pack, which his portrait then shows. Her own pack still
-- shows, but may not be changed.
-- display

local display = require "display"
local inventory = require "inventory"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, THIEF = 0, 1, 2
local DEAD_CARRY_NOTHING = "The dead carry nothing."

local function dead(slot) return (play.hitPoints(slot) or 1) <= 0 end

quest.begin()
C:Eval("Kill(Myself)", MAGE)
play.waitFor("the mage's fall", function() return dead(MAGE) end, 300)
display.focus()
play.choose(FIGHTER)
inventory.open()

-- Whether the member that the screen shows carries the item.
local function carries(res)
    local record = inventory.record()
    for _, slot in pairs(record and record.equipment or {}) do
        if slot.item and slot.item.res and slot.item.res:upper() == res then return true end
    end
    return false
end

inventory.clickPortrait(THIEF)
play.waitFor("the thief's pack shown", function() return inventory.record() and inventory.record().name == "Corvin" end, 60)
play.check(not carries("DOOMRNG"), "the thief has the ring already")
inventory.clickPortrait(FIGHTER)
play.waitFor("the fighter's pack shown", function() return inventory.record().name == "Brann" end, 60)

_G.TEXT_inventoryError = ""
inventory.click(play.check(inventory.onGround("DOOMRNG"), "no ring at the fighter's feet"))
play.check(_G.inventoryHolding, "the ring was not taken up")
inventory.clickPortrait(MAGE)
play.waitFor("the word of the dead", function() return _G.TEXT_inventoryError == DEAD_CARRY_NOTHING end, 60)
play.check(_G.inventoryHolding, "the ring left the fighter's hand")

inventory.clickPortrait(THIEF)
play.waitFor("the hand emptied", function() return not _G.inventoryHolding end, 60)
inventory.clickPortrait(THIEF)
play.waitFor("the thief's pack", function() return carries("DOOMRNG") end, 60)

-- Her pack shows, but is not hers to change, nor does she take orders; he does both.
inventory.clickPortrait(MAGE)
play.waitFor("the mage's pack shown", function() return inventory.record().name == "Isolde" end, 60)
play.check(not inventoryScreen:IsMultiPlayerViewable(), "the fallen mage's pack may be changed")
play.check(not inventoryScreen:IsSpriteOrderable(), "the fallen mage takes orders")
inventory.clickPortrait(FIGHTER)
play.waitFor("the fighter's pack shown again", function() return inventory.record().name == "Brann" end, 60)
play.check(inventoryScreen:IsSpriteOrderable() and inventoryScreen:IsMultiPlayerViewable(), "the fighter's pack")
inventory.close()
play.quit()
