-- A right click on a portrait, by the mouse, in the village. On the world screen's column it opens the inventory of
-- the member in that portrait, whoever was chosen before; on the record's row of portraits it goes back to the world
-- with that member chosen, as the inventory then shows. Given the experience of a new level, the fighter has a plus
-- beside his portrait, which opens his level-up.
-- display

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, THIEF = 0, 1, 2 -- the portrait slots
local FIGHTER_NAME, MAGE_NAME, THIEF_NAME = "Brann", "Isolde", "Corvin"
local NEXT_LEVEL = 6000 -- experience: enough for the sample's fighter to rise
local PATIENCE = 60 -- frames

local function shownInInventory() return _G.inventoryName() end

quest.begin()

-- ---- The world's column: the mage's inventory, though the fighter is the one chosen.

play.choose(FIGHTER)
display.send("mousemove %d %d", display.portraitAt(MAGE))
display.send("click 3")
menus.waitForTop("INVENTORY")
play.waitFor("the mage's inventory", function() return shownInInventory() == MAGE_NAME end, 60)
display.keep("portrait_right_clicks_inventory")
inventory.close()

-- ---- The record's row: back to the world, the thief chosen.

member.openRecord(FIGHTER, FIGHTER_NAME)
display.rightClick("recordPortrait" .. THIEF)
play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() ~= "CHARACTER" end, 60)
inventory.open()
play.waitFor("the thief's inventory", function() return shownInInventory() == THIEF_NAME end, 60)
inventory.close()

-- ---- The plus of a new level.

local plus = "portraitLevelUp" .. FIGHTER
local function levellingUp() return Zorbelin_GetCurrentScreenName() == "CHARGEN_PROFICIENCIES" end
display.click(plus)
play.frames(10)
play.check(not levellingUp(), "a level-up without the experience")
C:Eval(("AddExperienceCreature(Myself, %d)"):format(NEXT_LEVEL), FIGHTER)
display.send("mousemove 500 400")
play.frames(30)
display.keep("portrait_right_clicks_plus")
play.waitFor("his level-up", function()
    if not levellingUp() then display.click(plus) end
    play.frames(5)
    return levellingUp()
end, PATIENCE)
play.check(_G.chargen.levelingUp, "the panel is not a level-up's")
display.keep("portrait_right_clicks_level_up")
play.quit()
