-- The smith's counter, by the pointer and the count buttons: a chooser button rested on tells what its panel is for,
-- the count of a row of the smith's is stepped up and down before it is bought, and the chooser's buttons are known by
-- the panel that each leads to and the frame that it wears.
-- display
-- start: --set "Program Options" Tooltips 40

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local store = require "store"

local FIGHTER = 0
local SMITH_TRADE = "Show me what you have."
local PANEL_BUYSELL = 2
local SEQUENCE_BUYSELL = 0
local TRADE_TIP = 864 -- of the engine's strings, past the game's own

-- The row of the smith's list that holds more than one piece, and its number from 1.
local function stackInStock()
    for index, row in ipairs(store.rows("storeItems")) do
        if (row.maxCount or 0) > 2 then return index, row end
    end
end

quest.begin()
store.visit(FIGHTER, "fighter", "smith", SMITH_TRADE)
menus.waitForTop("STORE_BUYSELL")

-- The chooser's buttons, as the menus read them: the trade panel's button, its frame, and its tooltip once the
-- pointer has rested on it.
local button = storeScreen:GetPanelButtonId(PANEL_BUYSELL)
play.equal(storeScreen:GetPanelButtonPanelId(button), PANEL_BUYSELL, "the panel of the trade's button")
play.equal(storeScreen:GetPanelButtonSequence(button), SEQUENCE_BUYSELL, "the frame of the trade's button")
play.equal(storeScreen:GetPanelButtonId(99), -1, "the button of a panel that the smith has not")
play.check(storeScreen:IsMainCancelButtonClickable(), "the customer cannot leave the store")
local tip = _G.storeChooserTip(button)
play.check(tip ~= "" and tip == Zorbelin_FetchString(storeScreen:GetPanelButtonToolTip(button)),
    "the trade's tooltip: " .. tip)
play.check(storeScreen:GetPanelButtonToolTip(button) > TRADE_TIP, "the tooltip is the game's own string")

local x, y = display.pointOn("storeChooser" .. button)
-- It stands below the pointer and to its right, over the buttons.
local function beside() return display.light({x = x + 25, y = y - 22, width = 80, height = 30}) end
display.send("mousemove %d %d", 900, 120)
local bare = beside()
display.moveTo("storeChooser" .. button)
play.waitFor("the chooser's tooltip", function() return beside() ~= bare end, 300)
display.keep("store_tooltip")

-- A row of several pieces: its count goes up by the more button and down by the less one, never under one or over
-- what the smith has, and the fighter buys as many as it says.
local index, row = stackInStock()
play.check(index, "nothing of which the smith has more than two")
local res = row.item.res:upper()
store.click("storeItems", "store", res)
local function chosen()
    local _, now = store.find("storeItems", res)
    return now and math.max(now.amountSelected or 0, 1)
end
play.equal(chosen(), 1, "the count chosen at first")
play.check(not Zorbelin_IsItemEnabled(menus.item("storeLess")), "the count can go under one")
menus.click("storeMore")
menus.click("storeMore")
play.waitFor("three chosen", function() return chosen() == 3 end, 30)
local three = storeScreen:GetStoreCost()
menus.click("storeLess")
play.waitFor("two chosen", function() return chosen() == 2 end, 30)
play.equal(storeScreen:GetStoreCost() * 3, three * 2, "the price of two against three")

local gold = game:GetPartyGold()
local cost = storeScreen:GetStoreCost()
local function held()
    local _, mine = store.find("groupItems", res)
    return mine and (mine.numInStock or mine.count or 1) or 0
end
local before = held()
menus.click("storeBuy")
play.waitFor("the two bought", function() return game:GetPartyGold() == gold - cost end, 60)
play.check(held() > before, "nothing of " .. res .. " reached the pack")
play.check(cost > 0, "the two were free")
store.leave()
play.quit()
