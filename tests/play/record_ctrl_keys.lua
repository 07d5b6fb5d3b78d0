-- The record's keys with Control held: Control and the inventory's key is no key of the record's, which stays open,
-- and so are Control and 7 or 6, which page a list of new spells that a level-up brings and the fighter has none of;
-- the inventory's key alone leads to the pack.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot

quest.begin()
play.choose(FIGHTER)
display.send("key c")
menus.waitForTop("CHARACTER")
for _, key in ipairs({"ctrl+i", "ctrl+7", "ctrl+6"}) do
    display.send("key " .. key)
    play.frames(10)
    play.equal(Zorbelin_GetCurrentScreenName(), "CHARACTER", "the screen after " .. key)
end
display.send("key i")
menus.waitForTop("INVENTORY")
display.click("inventoryBack")
play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() ~= "INVENTORY" end)
play.quit()
