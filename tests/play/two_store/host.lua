-- The host of play.two_store: a new game whose stores take one customer at a time, joined by a player allowed to
-- talk and to buy. Hale asks the smith for his wares: the store opens on both machines, and Hale buys a potion while
-- the client looks on and sees the stock go down. Then the client's character shops there, with the host looking on:
-- a potion bought, sold back into the stock and bought again; it leaves, which closes the store on both, and hands
-- its potion to Hale. Last, Hale takes a room at the inn, and the night brings a dream on both machines: Hale wakes
-- from it first, and waits at the inn's counter until the client has woken too.
-- display

local display = require "display"
local inventory = require "inventory"
local menus = require "menus"
local play = require "play"
local session = require "session"
local store = require "store"
local together = require "together"

local PURCHASING, DIALOG = 0, 2 -- permissions
local HALE = 0
local SMITH_TRADE = "Show me what you have."

session.hostNewGame({PURCHASING, DIALOG})

local function offered(text)
    for _, choice in ipairs(_G.worldPlayerDialogChoices or {}) do
        if choice.text:find(text, 1, true) then return choice.text end
    end
end

-- A store holds the world for everybody while it is open, and the host lets it go on again by its key. The host's
-- press is passed over while the talk that led into the store has just ended, and refused within a second and a half
-- of the pause ("too soon"), as a player's is: he presses again.
local function goOn()
    display.focus()
    play.waitFor("the world to go on", function()
        if not worldScreen:CheckIfPaused() then return true end
        display.send("key space")
        play.frames(30)
        return not worldScreen:CheckIfPaused()
    end, 20)
end

local function inTheStore() return Zorbelin_GetCurrentScreenName():sub(1, 6) == "STORE_" end

-- Hale talks to a keeper and takes the reply that opens the store.
local function askFor(keeper, reply)
    play.choose(HALE)
    menus.click("actionBar0") -- talk
    play.clickOn(keeper, true)
    menus.waitForTop("WORLD_DIALOG")
    menus.select(play.waitFor("the reply " .. reply, function() return offered(reply) end))
end

askFor("smith", SMITH_TRADE)
play.waitFor("the store", inTheStore)
display.keep("two_store_host_store")
together.tell("host_in_the_store")
together.await("client_looks", 3600)

-- A potion, bought here.
local _, potions = store.find("storeItems", "POTION")
play.check(potions, "no potions at the smith's")
local before = potions.count
local gold = game:GetPartyGold()
store.click("storeItems", "store", "POTION")
menus.click("storeBuy")
play.waitFor("a potion bought", function() return game:GetPartyGold() < gold end, 60)
together.put("host_bought", tostring(before))
together.await("client_saw_the_sale", 3600)
store.leave()
goOn()
together.tell("host_left_the_store")

-- Now the client's character shops at the smith's, and the store is open here for the host to look: only the
-- customer may leave it. The client buys a potion, which goes from the stock here too, and leaves, which closes the
-- store here.
together.await("client_in_the_store", 7200)
play.waitFor("the store here", inTheStore, 600)
play.check(not Zorbelin_IsItemEnabled(menus.item("storeDone")), "the host may leave the client's store")
play.choose(HALE)
play.waitFor("the potions for sale", function() return store.find("storeItems", "POTION") end, 60)
local _, left = store.find("storeItems", "POTION")
together.put("host_looks", tostring(left.count))
together.await("client_bought", 3600)
play.waitFor("the client's potion gone from the stock", function()
    local _, potions = store.find("storeItems", "POTION")
    return potions and potions.count == left.count - 1
end, 600)
display.keep("two_store_host_looks")
together.tell("host_saw_the_sale")
-- The client sells the potion back, which puts it in the stock here too, and buys it again.
together.await("client_sold", 3600)
play.waitFor("the client's potion back in the stock", function()
    local _, potions = store.find("storeItems", "POTION")
    return potions and potions.count == left.count
end, 600)
together.tell("host_saw_the_client_sell")
together.await("client_bought_again", 3600)
play.waitFor("the client's potion gone again", function()
    local _, potions = store.find("storeItems", "POTION")
    return potions and potions.count == left.count - 1
end, 600)
together.tell("host_saw_the_sale_again")
play.waitFor("the store to close", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, 3600)
goOn()
together.tell("host_saw_the_client_leave")

-- The client hands its potion to Hale, who carries both.
together.await("client_gave_the_potion", 3600)
play.choose(HALE)
inventory.open()
local function potions()
    local count = 0
    for place = 0, 15 do
        local item = inventory.itemIn("group" .. place)
        if item and item.res:upper() == "POTION" then count = count + math.max(item.count or 0, 1) end
    end
    return count
end
play.waitFor("Hale's two potions", function() return potions() == 2 end, 600)
display.keep("two_store_host_potions")
inventory.close()
together.tell("host_got_the_potion")

-- Hale takes a room at the inn, where the story has come to its first dream: the night brings it on both machines.
-- Hale wakes first, and waits at the inn's counter until the client has woken too.
local INN_VISIT = "Both, if the price is fair."
local PANEL_ROOMS, COMMON_ROOM = 7, 1
C:Eval('SetGlobal("CHAPTER","GLOBAL",1)', HALE)
askFor("innkeep", INN_VISIT)
play.waitFor("the inn", inTheStore)
store.openPanel(PANEL_ROOMS)
menus.waitForTop("STORE_ROOMS")
menus.click("roomButton" .. COMMON_ROOM)
play.frames(3)
menus.click("storeRent")
play.frames(3)
if Zorbelin_GetCurrentScreenName() == "POPUP_TWOBUTTON" then menus.click("popupYes") end
play.waitFor("the dream", function() return Zorbelin_GetCurrentScreenName() == "CHAPTER" end, 600)
display.keep("two_store_host_dream")
together.await("client_dreams", 3600)
together.tell("host_wakes")
menus.click("chapterDone")
menus.waitForTop("STORE_ROOMS")
play.check(together.heard("client_wakes"), "Hale woke before the client did")
store.leave()
goOn()
together.tell("host_left_the_inn")
