-- The inventory, by clicks and keys. In the village the fighter stands on a pile of finds: he pages the pile, takes
-- the coins into the purse, picks up the pouch, splits the arrows, puts on a ring that proves cursed and will not come
-- off again, hands a dagger to the mage, drinks his potion, leaves the screen with arrows in hand, which are put back,
-- and puts the arrows into the pouch. After every step the party's items and gold, the pile's and the purse's
-- together, are what they were but for what was drunk and what went into the pouch. Taking the sword from his hand
-- takes it off the action bar too, and putting it back brings it back.
-- display

local display = require "display"
local inventory = require "inventory"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0
local MAGE = 1
local FIGHTER_NAME = "Brann"
local SWORD_NAME = "Long sword"
local ITEM_PUT_AWAY = "What you were holding was put away."

local function shows(name) return inventory.record() and inventory.record().name == name end

local function onActionBar(name)
    for slot = 0, 11 do
        local text = _G.actionBarTooltip and _G.actionBarTooltip[slot]
        if text and text:find(name, 1, true) then return true end
    end
    return false
end

-- Each step by clicks, then the count against the one before.
local totals
local function step(what, action, change)
    action()
    play.frames(5)
    local now = inventory.totals(FIGHTER)
    inventory.checkTotals(totals, now, change, what)
    totals = now
end

local function take(slot)
    inventory.click(slot)
    play.check(_G.inventoryHolding, "nothing was taken up from " .. tostring(slot))
end

quest.begin()
play.choose(FIGHTER)
inventory.open()
play.check(shows(FIGHTER_NAME), "the inventory shows " .. tostring(inventory.record() and inventory.record().name))
totals = inventory.totals(FIGHTER)
play.check((totals.POUCH or 0) == 1 and (totals.ANVIL or 0) == 1, "the finds lie at the fighter's feet")
display.keep("inventory")

-- The pile is more than a page: the coins are on the second, and go into the purse as they are picked up.
play.equal(Zorbelin_GetMaxGroundPage(), 1, "the last page of the pile")
local goldBefore = game:GetPartyGold()
step("paging and taking the coins", function()
    display.click("groundOn")
    play.equal(Zorbelin_GetCurrentGroundPage(), 1, "the page shown")
    inventory.click(play.check(inventory.onGround("MISC07"), "the coins on the second page"))
    display.click("groundBack")
end)
play.equal(game:GetPartyGold(), goldBefore + 25, "the purse after the coins")

step("picking up the pouch", function()
    take(inventory.onGround("POUCH"))
    inventory.click("group0")
end)
play.equal(inventory.itemIn("group0").res:upper(), "POUCH", "the first pack slot")

step("splitting the arrows", function()
    local arrows = inventory.onGround("ARROW")
    inventory.examine(arrows)

    display.click("itemSplit")
    play.frames(3)
    take(arrows)
    inventory.click("group1")
end)
play.equal(inventory.itemIn("group1").count, 5, "the arrows in the pack")

step("putting on the ring", function()
    take(inventory.onGround("DOOMRNG"))
    inventory.click("ring0")
end)
play.equal(inventory.itemIn("ring0").res:upper(), "DOOMRNG", "the ring worn")
step("trying to take it off", function() inventory.click("ring0") end)
play.equal(inventory.itemIn("ring0").res:upper(), "DOOMRNG", "the cursed ring")
play.check(not _G.inventoryHolding, "the cursed ring came off")

step("handing over a dagger", function()
    take(inventory.onGround("DAGGER"))
    inventory.clickPortrait(MAGE)
end)
play.check(shows(FIGHTER_NAME), "the inventory still shows the fighter")

-- The sword off and back on: the action bar follows.
step("taking off the sword", function()
    take("weapon0")
    inventory.click("group2")
end)
inventory.close()
play.waitFor("the sword off the action bar", function() return not onActionBar(SWORD_NAME) end, 60)
inventory.open()
step("putting the sword back", function()
    take("group2")
    inventory.click("weapon0")
end)
inventory.close()
play.waitFor("the sword on the action bar", function() return onActionBar(SWORD_NAME) end, 60)

-- The potion, drunk from its quick slot: the fighter drinks it once the world goes on.
inventory.open()
inventory.examine("personal0")
display.click("itemUse")
inventory.close()
play.waitFor("the potion drunk", function()
    inventory.open()
    local gone = inventory.itemIn("personal0") == nil
    if not gone then inventory.close() end
    return gone
end, 20)
step("the potion", function() end, {POTION = -1})

-- Leaving with arrows in hand puts them back, and the screen says so when it is opened again.
take("group1")
inventory.close()
inventory.open()
play.equal(_G.TEXT_inventoryError, ITEM_PUT_AWAY, "the error line")
step("leaving with the arrows in hand", function() end)
play.equal(inventory.itemIn("group1").count, 5, "the arrows back in the pack")
display.keep("inventory_after")

-- The arrows into the pouch, which opens as a store of its own.
local function bagRow(list, res)
    for index, row in ipairs(_G.store and _G.store[list] or {}) do
        if row.item and row.item.res and row.item.res:upper() == res then return index - 1, row end
    end
end
inventory.examine("group0")
display.click("itemUse")
menus.waitForTop("STORE_BUYSELL")
local arrows = play.check(bagRow("groupItems", "ARROW"), "the arrows among the fighter's things")
display.click("groupSlot" .. arrows)
play.frames(3)
display.click("storeSell")
play.waitFor("the arrows in the pouch", function() return bagRow("storeItems", "ARROW") end, 60)
display.keep("inventory_bag")
display.click("storeDone")
play.waitFor("the store left", function() return not Zorbelin_GetCurrentScreenName():find("^STORE") end)
play.frames(5)
if Zorbelin_GetCurrentScreenName() ~= "INVENTORY" then inventory.open() end
-- Whatever left the pack is in the pouch, and nothing else changed.
local before = totals
local now = inventory.totals(FIGHTER)
local moved = (before.ARROW or 0) - (now.ARROW or 0)
play.check(moved > 0, "no arrows went into the pouch")
inventory.checkTotals(before, now, {ARROW = -moved}, "the arrows into the pouch")
inventory.close()
play.quit()
