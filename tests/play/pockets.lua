-- Wat the dicer, told at the throw that his dice are loaded, turns out his pockets onto the ground at his feet, by
-- clicks. The ground-items bar then shows his gold lying there, a heap that was not there before; a click on it takes
-- the gold into the party's purse, and the heap is gone.
-- display

local menus = require "menus"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0 -- the portrait slot
local THROW = "Here are my ten. Throw."
local LOADED = "Those dice of yours are loaded, Wat."
local TURNED_OUT = "He turns out his pockets"
local BYE = "Not today."
local SLOTS = 10 -- of the ground-items bar

-- The heaps of gold that the bar shows, by slot and pile, with the bar left open.
local function goldOnTheBar()
    menus.click("actionBarGroundItems")
    menus.waitForTop("WORLD_QUICKLOOT")
    play.frames(5)
    local heaps = {}
    for slot = 0, SLOTS - 1 do
        local item = _G.groundItem(slot)
        if item and item.res:upper() == "MISC07" then
            heaps[#heaps + 1] = {slot = slot, count = item.count, pile = _G.groundRow(slot).containerId}
        end
    end
    return heaps
end

local function closeTheBar()
    menus.click("actionBarGroundItems")
    play.waitFor("the ground-items bar to close", function() return not _G.quickLootShown() end, 60)
end

quest.begin()
play.choose(FIGHTER)
local piles = {}
for _, heap in ipairs(goldOnTheBar()) do piles[heap.pile] = true end
closeTheBar()
villagers.talk(FIGHTER, "dicer")
villagers.answer(THROW)
villagers.answer(LOADED)
play.waitFor("Wat's answer", function() return villagers.said(TURNED_OUT) end, 300)
villagers.leave(BYE)

-- A heap of gold lies about in a pile that was not there before, his, the last that the bar shows. (The dice pot, which
-- his stakes have filled, may show too.)
local purse = game:GetPartyGold()
local his = play.waitFor("Wat's gold on the ground", function()
    local heaps = goldOnTheBar()
    local last = heaps[#heaps]
    if last and not piles[last.pile] then return last end
    closeTheBar()
end, 30)
play.check(his.count > 0, "Wat's heap holds no gold")
menus.click("groundSlot" .. his.slot)
play.waitFor("the gold in the purse", function() return game:GetPartyGold() == purse + his.count end, 300)
closeTheBar()
for _, heap in ipairs(goldOnTheBar()) do play.check(heap.pile ~= his.pile, "Wat's gold still lies on the ground") end
closeTheBar()
play.quit()
