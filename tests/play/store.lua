-- The village's stores, by clicks and keys. At the smith's the fighter buys a score of arrows and sells five of them
-- back, buys a pouch and sells the potion out of it, and buys a ring that nobody knows the worth of and has it told.
-- The mage's wand of sparks grazes him, and at the shrine by the well he buys a cure for it and gives to the shrine's
-- box. The game is saved and loaded, and the smith's stock is as it was left. The thief tries her counter, is caught,
-- and the store closes on him; at the inn the fighter drinks a cider and takes a room for the night, and the party
-- rests in it, back at the counter after any dream the night brings.
-- display
-- start:
-- start:

local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local store = require "store"

local FIGHTER, MAGE, THIEF = 0, 1, 2
local SMITH_TRADE = "Show me what you have."
local SHRINE_VISIT = "We have come to the shrine."
local INN_VISIT = "Both, if the price is fair."
local WAND = "Wand of sparks"
local PANEL_BUYSELL, PANEL_IDENTIFY, PANEL_HEALING, PANEL_ROOMS, PANEL_DRINKS, PANEL_DONATE = 2, 4, 5, 7, 8, 9
local CURE = "SPPR103"
local CURE_PRICE, CURE_HIT_POINTS = 25, 8
local DONATION = 10
local TICKS_PER_HOUR = 4500

-- Where the first start notes the smith's stock, for the second to compare.
local NOTE = os.getenv("HOME") .. "/smith's stock"

local function gold() return game:GetPartyGold() end

-- The rows of a list as text: each item's name with its count in stock, or in the stack.
local function listed(list)
    local lines = {}
    for _, row in ipairs(store.rows(list)) do
        lines[#lines + 1] = ("%s %s"):format(row.item and row.item.res:upper() or "?", row.count or row.numInStock or "")
    end
    return table.concat(lines, ", ")
end

local function pieces(res)
    local _, row = store.find("groupItems", res)
    return row and (row.numInStock or 1) or 0
end

-- Clicks a button of the panel, which must be clickable.
local function press(name)
    play.check(Zorbelin_IsItemEnabled(menus.item(name)), "the button " .. name .. " cannot be clicked")
    menus.click(name)
    play.frames(3)
end

local function smithTrade()
    -- The arrows, a score to a pack: bought, and five sold back off the stack.
    local before = gold()
    store.click("storeItems", "store", "ARROW")
    local _, arrows = store.find("storeItems", "ARROW")
    play.equal(arrows.highlight, 1, "the arrows chosen")
    press("storeBuy")
    play.equal(pieces("ARROW"), 20, "the arrows in the pack")
    play.equal(gold(), before - arrows.value, "the gold after the arrows")
    display.keep("store_bought")

    before = gold()
    store.click("groupItems", "group", "ARROW")
    for _ = 1, 4 do press("groupMore") end
    local _, stack = store.find("groupItems", "ARROW")
    play.equal(stack.count, 5, "the arrows to sell")
    display.keep("store_selling")
    press("storeSell")
    play.equal(pieces("ARROW"), 15, "the arrows left in the pack")
    play.check(gold() > before, "nothing was paid for the arrows")
    display.keep("store_sold")

    -- A pouch, and the potion that it holds sold out of it.
    store.click("storeItems", "store", "POUCH")
    press("storeBuy")
    store.click("groupItems", "group", "POUCH")
    press("storeOpenBag")
    play.check(storeScreen:IsCloseBagButtonClickable(), "the pouch did not open")
    play.equal(listed("groupItems"), "POTION 1", "what the pouch holds")
    display.keep("store_bag")
    before = gold()
    store.click("groupItems", "group", "POTION")
    press("storeSell")
    play.equal(listed("groupItems"), "", "the pouch after the sale")
    play.check(gold() > before, "nothing was paid for the potion")
    press("storeCloseBag")
    play.check(store.find("groupItems", "POUCH"), "the pouch is gone from the pack")

    -- The ring that nobody knows, bought and told.
    store.click("storeItems", "store", "RING", function(row) return row.item.identified == 0 end)
    press("storeBuy")
    store.openPanel(PANEL_IDENTIFY)
    menus.waitForTop("STORE_IDENTIFY")
    before = gold()
    store.click("identifyItems", "identify", "RING", function(row) return row.item.identified == 0 end)
    display.keep("store_identify")
    press("storeIdentify")
    play.check(not store.find("identifyItems", "RING", function(row) return row.item.identified == 0 end),
        "the ring is still unknown")
    play.check((_G.store.identifyText or "") ~= "", "no word of what the ring is")
    play.equal(gold(), before - 20, "the gold after the telling")
    display.keep("store_identified")
end

-- The mage's wand at the fighter, by its quick-item button and a click on his portrait.
local function grazeTheFighter() member.woundAtPortrait(MAGE, WAND, FIGHTER) end

local function shrine()
    local wounded, most = play.hitPoints(FIGHTER)
    store.visit(FIGHTER, "fighter", "acolyte", SHRINE_VISIT)
    menus.waitForTop("STORE_DONATE")
    display.keep("store_donate")
    local before = gold()
    press("storeDonate")
    play.equal(gold(), before - DONATION, "the gold after the gift")
    play.check((_G.store.donateText or "") ~= "", "no word of thanks")

    store.openPanel(PANEL_HEALING)
    menus.waitForTop("STORE_HEALING")
    before = gold()
    local cure = play.check(store.find("healingSpells", CURE) or (function()
        for index, row in ipairs(store.rows("healingSpells")) do
            if row.icon and row.icon:upper() == CURE .. "B" then return index end
        end
    end)(), "the shrine's cure")
    menus.click("healingSlot" .. (cure - 1))
    display.keep("store_healing")
    press("storeCast")
    play.equal(gold(), before - CURE_PRICE, "the gold after the cure")
    play.waitFor("the wound to close", function() return play.hitPoints(FIGHTER) > wounded end, 300)
    play.equal(play.hitPoints(FIGHTER), math.min(wounded + CURE_HIT_POINTS, most), "the hit points after the cure")
    store.leave()
end

if play.start == 1 then
    quest.begin()
    store.visit(FIGHTER, "fighter", "smith", SMITH_TRADE)
    menus.waitForTop("STORE_BUYSELL")
    display.keep("store_buysell")
    smithTrade()
    store.openPanel(PANEL_BUYSELL)
    local stock = listed("storeItems")
    store.leave()

    grazeTheFighter()
    shrine()

    menus.press("q")
    play.waitFor("the quick save", function() return (_G.worldMessageBoxText or ""):find("Game saved.", 1, true) end)
    assert(io.open(NOTE, "w")):write(stock):close()
    play.quit()
end

-- The second start: the saved game, and the smith's stock as it was left.
menus.waitForTop("START")
menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()
store.visit(THIEF, "thief", "smith", SMITH_TRADE)
menus.waitForTop("STORE_BUYSELL")
play.equal(listed("storeItems"), play.read(NOTE), "the smith's stock after loading")

-- The thief's hand in the till: the smith sees it sooner or later, and shuts her store on him. Each piece that he gets
-- away with takes a slot of his pack, which has two free; once it is full the till is shut to him, so he first sells
-- the smith one of his draughts to make room.
local DRAUGHTS = {"POTHERO", "POTREST", "POTWOAD", "POTSONG", "POTHOUN"}
local function pickFromTheTill()
    local _, dagger = store.find("storeItems", "DAGGER")
    local piece = dagger and "DAGGER" or "ARROW"
    store.click("storeItems", "store", piece)
    if Zorbelin_IsItemEnabled(menus.item("storeSteal")) then return end
    store.click("storeItems", "store", piece)
    local draught
    for _, res in ipairs(DRAUGHTS) do
        if store.find("groupItems", res) then draught = draught or res end
    end
    store.click("groupItems", "group", play.check(draught, "no room in the thief's pack, and nothing to sell for it"))
    press("storeSell")
    store.click("storeItems", "store", piece)
    play.check(Zorbelin_IsItemEnabled(menus.item("storeSteal")), "no room in the thief's pack for " .. piece)
end
local tries = 0
while Zorbelin_GetCurrentScreenName() == "STORE_BUYSELL" do
    tries = tries + 1
    play.check(tries <= 10, "the smith never saw the thief")
    pickFromTheTill()
    play.check(storeScreen:IsStealEnabled(), "the thief may not steal")
    display.keep("store_steal")
    menus.click("storeSteal")
    play.frames(10)
end
menus.waitForTop("WORLD_ACTIONBAR")
display.keep("store_caught")
play.equal(storeScreen:GetPanelButtonPanelId(0), -1, "the first button of the closed store")

-- The inn: a cider, and the common room for the night.
store.visit(FIGHTER, "fighter", "innkeep", INN_VISIT)
menus.waitForTop("STORE_ROOMS")
store.openPanel(PANEL_DRINKS)
menus.waitForTop("STORE_DRINKS")
local before = gold()
press("drinkButton0")
play.equal(gold(), before - 1, "the gold after the cider")
display.keep("store_drinks")

store.openPanel(PANEL_ROOMS)
menus.waitForTop("STORE_ROOMS")
press("roomButton1")
play.equal(storeScreen:GetRoomType(), 1, "the room chosen")
display.keep("store_rooms")
before = gold()
local price = storeScreen:GetRoomCost()
local time = timer:GetCurrentTime()
press("storeRent")
if Zorbelin_GetCurrentScreenName() == "POPUP_TWOBUTTON" then menus.click("popupYes") end
local function rested() return ((_G.store or {}).roomText or ""):find("You rested for", 1, true) end
play.waitFor("the night's rest", function()
    return timer:GetCurrentTime() >= time + TICKS_PER_HOUR and (Zorbelin_GetCurrentScreenName() == "CHAPTER" or rested())
end, 600)
-- The night may bring a dream, which the player reads and leaves, back at the inn's counter.
if Zorbelin_GetCurrentScreenName() == "CHAPTER" then
    display.keep("store_dream")
    menus.click("chapterDone")
    menus.waitForTop("STORE_ROOMS")
end
play.equal(gold(), before - price, "the gold after the room")
play.check(rested(), "no word of the rest")
display.keep("store_rested")
store.leave()
play.quit()
