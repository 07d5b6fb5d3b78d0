-- Rumours over a drink at the inn: the fighter drinks ale after ale, the next of the party going on when he has had
-- more than enough, and now and then the innkeeper tells what is said in the village, one of the inn's rumours at a
-- time and each in turn after the one before, round and round. Each ale is paid for.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local store = require "store"

local FIGHTER = 0 -- portrait slot
local INN_VISIT = "Both, if the price is fair."
local PANEL_DRINKS = 8
local ALE, ALE_PRICE = "drinkButton1", 2
local DRINKS = 24 -- more than the party can hold

-- The inn's rumours in the order of its dialogue (sample/strings/en_US/stores.txt).
local RUMOURS = {
    "something scratches about under the inn's floor",
    "Hilde counts her blades twice a day.",
    "The old ford was a road once",
}

local function drinkText() return (_G.store or {}).drinkText or "" end

-- The rumours told so far, by their place in RUMOURS, in the order that the panel's text holds them.
local function told()
    local found = {}
    for index, rumour in ipairs(RUMOURS) do
        local from = 1
        while true do
            local at = drinkText():find(rumour, from, true)
            if not at then break end
            found[#found + 1] = {at = at, index = index}
            from = at + #rumour
        end
    end
    table.sort(found, function(a, b) return a.at < b.at end)
    local order = {}
    for _, rumour in ipairs(found) do order[#order + 1] = rumour.index end
    return order
end

quest.begin()
display.focus()
store.visit(FIGHTER, "fighter", "innkeep", INN_VISIT)
store.openPanel(PANEL_DRINKS)
menus.waitForTop("STORE_DRINKS")

-- One who has had more than enough hands the ale on to the next of the party, by a click on the next portrait.
local TOO_DRUNK = "more than enough"
local function refusals() return select(2, drinkText():gsub(TOO_DRUNK, "")) end
local paid, drinker = 0, FIGHTER
for _ = 1, DRINKS do
    local before, refused = game:GetPartyGold(), refusals()
    menus.click(ALE)
    play.frames(3)
    paid = paid + (before - game:GetPartyGold())
    if #told() >= 3 then break end
    if refusals() > refused and drinker < game:GetNumCharacters() - 1 then
        drinker = drinker + 1
        Zorbelin_OnPortraitLClick(drinker)
        play.frames(3)
    end
end

local order = told()
play.check(#order >= 2, "the innkeeper told " .. #order .. " rumours over the ale: " .. drinkText())
for i = 2, #order do
    play.equal(order[i], order[i - 1] % #RUMOURS + 1, "the rumour told after " .. RUMOURS[order[i - 1]])
end
play.check(paid % ALE_PRICE == 0 and paid >= ALE_PRICE * #order, "the ale paid for: " .. paid)
store.leave()
play.quit()
