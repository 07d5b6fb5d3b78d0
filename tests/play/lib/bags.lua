-- A bag in a member's pack as the player works it, by clicks, with the inventory open: an item taken up from one slot
-- and put down in another, and the bag opened from its item panel as a store of its own, with things put into it from
-- the pack and taken out again.

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"

local bags = {}

-- Takes the item up from one slot of the inventory and puts it down in another.
function bags.move(from, to, what)
    inventory.click(from)
    play.check(_G.inventoryHolding, "nothing was taken up: " .. what)
    inventory.click(to)
    play.check(not _G.inventoryHolding, "it stayed in hand: " .. what)
    play.frames(3)
end

-- The index in the open bag's list (`storeItems` for the bag, `groupItems` for the pack) of the item, or nil.
function bags.rowOf(list, res)
    for index, row in ipairs(_G.store and _G.store[list] or {}) do
        if row.item and row.item.res and row.item.res:upper() == res then return index - 1, row end
    end
end

-- Opens the bag in that slot of the pack.
function bags.open(slot)
    inventory.examine(slot)
    display.click("itemUse")
    menus.waitForTop("STORE_BUYSELL")
end

-- Puts the item from the pack into the open bag.
function bags.put(res, what)
    display.click("groupSlot" .. play.check(bags.rowOf("groupItems", res), what .. " among the member's things"))
    play.frames(3)
    display.click("storeSell")
    play.waitFor(what .. " in the bag", function() return bags.rowOf("storeItems", res) end, 60)
end

-- Takes the item out of the open bag into the pack.
function bags.take(res, what)
    display.click("storeSlot" .. play.check(bags.rowOf("storeItems", res), what .. " in the bag"))
    play.frames(3)
    display.click("storeBuy")
    play.waitFor(what .. " out of the bag", function() return not bags.rowOf("storeItems", res) end, 60)
end

-- Shuts the bag, back on the inventory of the member in that portrait slot.
function bags.close(slot)
    display.click("storeDone")
    play.waitFor("the bag shut", function() return not Zorbelin_GetCurrentScreenName():find("^STORE") end)
    play.frames(5)
    if Zorbelin_GetCurrentScreenName() ~= "INVENTORY" then inventory.open() end
    play.choose(slot)
    play.frames(3)
end

-- Which of the items the bag of that resource in a member's pack holds, by the member's portrait slot: the bag is
-- opened from the member's inventory, looked into and shut again.
function bags.holds(slot, bag, ...)
    play.choose(slot)
    inventory.open()
    bags.open(play.check(member.packSlotOf(bag), "the bag " .. bag .. " in the pack"))
    local held = {}
    for _, res in ipairs({...}) do held[res] = bags.rowOf("storeItems", res) ~= nil end
    bags.close(slot)
    inventory.close()
    return held
end

return bags
