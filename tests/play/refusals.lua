-- The escape menu refuses what a fight forbids: with a kobold fighting the party in the village, its Save and its Rest
-- each tell why they cannot be done, and the game goes on unsaved; once the kobold is gone and the fight's song has
-- faded, Save opens the save menu.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local FIGHT = 900 -- frames: the party's own scripts take on the foe
local QUIET = 1800 -- frames: the fight's song fades, and the village is quiet again
local FIGHTING = "You cannot do that while there is fighting."

local function global(name) return Zorbelin_GetScriptVarInt(name) end

quest.begin()
C:CreateCreature("KOBOLD")
play.waitFor("the fight with the kobold", function() return global("VillageFighting") == 1 end, FIGHT)
play.equal((menus.refusedFromEscape("escSave")), FIGHTING, "why Save is refused")
play.check(not Zorbelin_IsMenuOnStack("SAVE"), "the save menu opened in the fight")
play.equal((menus.refusedFromEscape("escRest")), FIGHTING, "why Rest is refused")

C:Eval('ActionOverride("kobold", DestroySelf())', FIGHTER)
play.waitFor("the village quiet again", function() return global("VillageFighting") == 0 end, QUIET)
display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escSave")
menus.waitForTop("SAVE")
play.quit()
