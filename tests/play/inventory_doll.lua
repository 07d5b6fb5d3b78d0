-- The inventory's figure of the member, by the mouse, in the village: the fighter's earth ring, taken up from his pack
-- and let go on his figure, goes onto his finger, into the slot that the figure finds for it.
-- display

local display = require "display"
local inventory = require "inventory"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local RING = "EARTHRG"
local IN_THE_PACK = "group10"
local FINGERS = {"ring0", "ring1"}
local PATIENCE = 60 -- frames

local function res(slot)
    local item = inventory.itemIn(slot)
    return item and item.res:upper()
end

local function worn()
    for _, finger in ipairs(FINGERS) do
        if res(finger) == RING then return finger end
    end
end

quest.begin()
play.choose(FIGHTER)
inventory.open()
play.equal(res(IN_THE_PACK), RING, "what his pack holds")
play.check(not worn(), "he wears the ring before")
local before = inventory.totals()

inventory.click(IN_THE_PACK)
play.check(not res(IN_THE_PACK), "the ring was not taken up")
display.click("inventoryDoll")
local finger = play.waitFor("the ring on his finger", worn, PATIENCE)
play.check(not res(IN_THE_PACK), "the ring is still in his pack")
display.keep("inventory_doll")
inventory.checkTotals(before, inventory.totals(), nil, "the ring went onto the " .. finger)
inventory.close()
play.quit()
