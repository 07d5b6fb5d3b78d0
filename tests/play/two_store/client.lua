-- The client of play.two_store: while the host's character shops at the smith's, the store is open here too, and the
-- client sees the potion that the host buys go from the stock. Then its own character shops there and buys a potion
-- while the host looks on, sells it back and buys it again, leaves, and hands the potion to the host's character on
-- the inventory screen. The night that the host's character takes at the inn brings a dream here too, from which
-- this player wakes last.
-- display

local display = require "display"
local inventory = require "inventory"
local menus = require "menus"
local play = require "play"
local session = require "session"
local store = require "store"
local together = require "together"

local HALE, CLIO = 0, 1 -- by their portraits
local SMITH_TRADE = "Show me what you have."

session.joinByAddress()

-- The pack's slot that holds a potion, on the inventory screen.
local function potionSlot()
    for place = 0, 15 do
        local item = inventory.itemIn("group" .. place)
        if item and item.res:upper() == "POTION" then return "group" .. place end
    end
end

local function inTheStore() return Zorbelin_GetCurrentScreenName():sub(1, 6) == "STORE_" end

-- The host's character at the smith's: the store is open here too, for this player to look.
together.await("host_in_the_store", 7200)
play.waitFor("the store here", inTheStore, 600)
-- The host's character shops; this player sees the wares with its own character chosen.
play.choose(CLIO)
play.waitFor("the potions for sale", function() return store.find("storeItems", "POTION") end, 60)
display.keep("two_store_client_looks")
together.tell("client_looks")

-- The host buys a potion: it goes from the stock here too.
together.await("host_bought", 3600)
local before = tonumber(together.get("host_bought"))
play.waitFor("the potion gone from the stock", function()
    local _, potions = store.find("storeItems", "POTION")
    return potions and potions.count == before - 1
end, 600)
together.tell("client_saw_the_sale")

-- The host's character has left: the store closes here too.
together.await("host_left_the_store", 3600)
menus.waitForTop("WORLD_ACTIONBAR")

-- Once the host lets the world go on, Clio asks the smith for his wares.
play.waitFor("the world to go on", function() return not worldScreen:CheckIfPaused() end, 3600)
play.choose(CLIO)
menus.click("actionBar0") -- talk
play.clickOn("smith", true)
menus.waitForTop("WORLD_DIALOG")
menus.select(play.waitFor("the smith's offer", function()
    for _, choice in ipairs(_G.worldPlayerDialogChoices or {}) do
        if choice.text:find(SMITH_TRADE, 1, true) then return choice.text end
    end
end))
play.waitFor("the store", inTheStore, 600)
display.keep("two_store_client_store")
together.tell("client_in_the_store")

-- A potion, bought here while the host looks on; then Clio leaves, and the store closes on the host too.
local left = tonumber(play.waitFor("the host to look", function()
    return together.heard("host_looks") and together.get("host_looks")
end, 3600))
local gold = game:GetPartyGold()
store.click("storeItems", "store", "POTION")
menus.click("storeBuy")
play.waitFor("a potion bought", function() return game:GetPartyGold() < gold end, 60)
local _, potions = store.find("storeItems", "POTION")
play.equal(potions.count, left - 1, "the potions left")
together.tell("client_bought")
together.await("host_saw_the_sale", 3600)

-- Sold back from Clio's pack while the host looks on: the smith pays for it and stocks it again, on both machines. It
-- is bought once more, for Hale.
gold = game:GetPartyGold()
store.click("groupItems", "group", "POTION")
menus.click("storeSell")
play.waitFor("the potion sold", function() return game:GetPartyGold() > gold end, 60)
play.check(not store.find("groupItems", "POTION"), "the sold potion is still in Clio's pack")
local _, stocked = store.find("storeItems", "POTION")
play.equal(stocked.count, left, "the potions after the sale")
display.keep("two_store_client_sold")
together.tell("client_sold")
together.await("host_saw_the_client_sell", 3600)
gold = game:GetPartyGold()
store.click("storeItems", "store", "POTION")
menus.click("storeBuy")
play.waitFor("the potion bought again", function() return game:GetPartyGold() < gold end, 60)
together.tell("client_bought_again")
together.await("host_saw_the_sale_again", 3600)
store.leave()
together.await("host_saw_the_client_leave", 3600)

-- The potion, handed from Clio's pack to Hale on the inventory screen: Hale is the host's, which takes it.
play.choose(CLIO)
inventory.open()
local pack = play.check(potionSlot(), "no potion in Clio's pack")
inventory.click(pack)
play.check(_G.inventoryHolding, "the potion is not in hand")
inventory.clickPortrait(HALE)
play.waitFor("the potion handed over", function() return not _G.inventoryHolding end, 600)
play.check(not potionSlot(), "the potion is still in Clio's pack")
inventory.close()
together.tell("client_gave_the_potion")
together.await("host_got_the_potion", 3600)

-- The night that Hale takes at the inn brings the dream here too; Clio wakes a good while after Hale, who waits.
local WHILE = 90 -- frames: about a second
play.waitFor("the dream here", function() return Zorbelin_GetCurrentScreenName() == "CHAPTER" end, 3600)
display.keep("two_store_client_dream")
together.tell("client_dreams")
together.await("host_wakes", 3600)
play.frames(WHILE)
together.tell("client_wakes")
menus.click("chapterDone")
together.await("host_left_the_inn", 3600)
