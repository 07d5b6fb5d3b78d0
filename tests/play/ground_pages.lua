-- The ground-items bar over a pile of more than its ten slots hold: the mage, who stands by the finds at the start,
-- lays down all that she carries on them, and the bar, with her chosen, shows the pile ten at a time; its arrows turn
-- the page down to the rest of it and back up, never past either end.
-- display

local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE = 1 -- the portrait slot
local SLOTS = 10

local function names()
    local shown = {}
    for slot = 0, SLOTS - 1 do
        local item = _G.groundItem(slot)
        shown[#shown + 1] = item and item.res or "-"
    end
    return table.concat(shown, " ")
end

quest.begin()
C:Eval("DropInventory()", MAGE)
play.frames(30)
play.choose(MAGE)
menus.click("actionBarGroundItems")
menus.waitForTop("WORLD_QUICKLOOT")
play.waitFor("the pile's first page", function() return _G.groundItem(SLOTS - 1) ~= nil end, 60)
play.check(not worldScreen:GroundScrollEnabled(-1), "the first page can be turned up")
play.check(worldScreen:GroundScrollEnabled(1), "the pile has no second page")
local first = names()

menus.click("groundDown")
play.waitFor("the second page", function() return names() ~= first end, 30)
play.equal(worldScreen:GetTopGroundItem(), SLOTS, "the first row of the second page")
play.check(worldScreen:GroundScrollEnabled(-1), "the second page cannot be turned up")

menus.click("groundUp")
play.waitFor("the first page again", function() return names() == first end, 30)
play.equal(worldScreen:GetTopGroundItem(), 0, "the first row after turning back")
menus.click("actionBarGroundItems")
play.waitFor("the bar to close", function() return not _G.quickLootShown() end, 60)
play.quit()
