-- The party's thief at his trade in the village, by clicks: Stealth has him try to hide in the shadows, and the log
-- says whether he did; Pick Pockets on Wenna the fisher, who keeps a draught in her pack, has him walk up to her and
-- try his hand: a pick that works puts her draught in the party's packs, and one that fails says so and takes nothing.
-- Find Traps then sets him searching, and the log says so.
-- display

local inventory = require "inventory"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local THIEF = 2 -- the portrait slot
local HIDDEN, NOT_HIDDEN = "Hidden in the shadows", "Fails to hide"
local PICKED, FAILED = "The pocket is picked.", "The pick fails."
local SEARCHING = "Searches for traps"
local DRAUGHT = "POTION"
local PATIENCE = 1800 -- frames: a walk down to the shore

local function potions()
    play.choose(THIEF)
    inventory.open()
    local count = inventory.totals()[DRAUGHT] or 0
    inventory.close()
    return count
end

quest.begin()
local before = potions()

play.choose(THIEF)
menus.click(play.actionBarButton("Stealth"))
local hid = play.waitFor("the thief to try to hide", function()
    if villagers.said(HIDDEN) then return HIDDEN end
    if villagers.said(NOT_HIDDEN) then return NOT_HIDDEN end
end, 300)
print("the thief: " .. hid)

play.choose(THIEF)
menus.click(play.actionBarButton("Pick Pockets"))
play.clickOn("fisher", true)
local outcome = play.waitFor("the pick", function()
    if villagers.said(PICKED) then return PICKED end
    if villagers.said(FAILED) then return FAILED end
end, PATIENCE)
print("the pick: " .. outcome)
play.frames(10)
play.equal(potions() - before, outcome == PICKED and 1 or 0, "the party's draughts after the pick")

play.choose(THIEF)
menus.click(play.actionBarButton("Find Traps"))
play.waitFor("the thief to search", function() return villagers.said(SEARCHING) end, 300)
play.quit()
