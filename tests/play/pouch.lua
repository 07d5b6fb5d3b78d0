-- A pouch in the fighter's pack, by clicks, in the village, with his load read after each step. He takes up the pouch
-- from the finds at his feet, makes room by laying one of his things down, and takes up the millstone: each weighs on
-- him by its own weight. Opened, the pouch shows the draught it came with; he puts the millstone in and takes the
-- draught out. What is in the pouch weighs nothing on him, so his load falls by the millstone's weight and rises by
-- the draught's.
-- display

local bags = require "bags"
local display = require "display"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0
local POUCH, MILLSTONE, DRAUGHT = "POUCH", "MILLSTN", "POTION"
local POUCH_WEIGHT, MILLSTONE_WEIGHT, DRAUGHT_WEIGHT = 1, 60, 1 -- as the items' files give them

local function load() return game:GetSelectedCarried() end

quest.begin()
play.choose(FIGHTER)
inventory.open()
local atFirst = load()

local pouchOnGround = play.check(inventory.onGround(POUCH), "the pouch at his feet")
local room = play.check(member.freePackSlot(), "room in his pack")
bags.move(pouchOnGround, room, "the pouch")
play.equal(load(), atFirst + POUCH_WEIGHT, "his load with the pouch")
local pouch = room

-- His pack is full now: one of his things goes down in the millstone's place, and the millstone up in its.
local laid
for place = 0, 15 do
    local item = inventory.itemIn("group" .. place)
    if item and "group" .. place ~= pouch and item.res:upper() ~= DRAUGHT then
        laid = {slot = "group" .. place, res = item.res:upper()}
        break
    end
end
play.check(laid, "nothing of his to lay down")
local before = load()
inventory.click(laid.slot)
local weighs = before - load()
play.check(_G.inventoryHolding and weighs >= 0, "his " .. laid.res .. " was not taken up")
bags.move(play.check(inventory.onGround(MILLSTONE), "the millstone at his feet"), laid.slot, "the millstone")
play.equal(load(), before - weighs + MILLSTONE_WEIGHT, "his load with the millstone")
local laden = load()

-- The pouch opens as a store of its own.
bags.open(pouch)
play.check(bags.rowOf("storeItems", DRAUGHT), "the draught in the pouch")
bags.put(MILLSTONE, "the millstone")
bags.take(DRAUGHT, "the draught")
play.check(bags.rowOf("storeItems", MILLSTONE), "the millstone left the pouch")
display.keep("pouch_open")
bags.close(FIGHTER)

play.check(not member.packSlotOf(MILLSTONE), "the millstone is still in his pack")
play.equal(load(), laden - MILLSTONE_WEIGHT + DRAUGHT_WEIGHT, "his load with the millstone in the pouch")
display.keep("pouch_load")
inventory.close()
play.quit()
