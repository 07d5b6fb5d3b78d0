-- The fighter set to guard a spot, by clicks, in the village: his action bar's Guard button, then a click on the path
-- south of the well, which the pointer picks as the spot to guard, and he walks there and stands guard on it, alone.
-- display
-- start: --set "Program Options" Tooltips 1

local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME, MAGE_NAME = 0, "Brann", "Isolde" -- the fighter's portrait slot
local THE_PATH = {x = 690, y = 870} -- a world point on the path south of the well, where nobody stands near
local PATIENCE = 20 -- looks about the spot, each some 150 frames

quest.begin()
play.check(not play.standsNear(FIGHTER_NAME, THE_PATH), "the fighter stands on the path already")
play.choose(FIGHTER)
local pointing = game:GetState()
menus.click(play.actionBarButton("Guard"))
play.waitFor("the pointer to pick the spot to guard", function() return game:GetState() ~= pointing end, 30)
play.clickGround(THE_PATH)
play.waitFor("the pointer to be done picking", function() return game:GetState() == pointing end, 30)
play.waitFor("the fighter guarding the path", function() return play.standsNear(FIGHTER_NAME, THE_PATH) end, PATIENCE)
play.check(not play.standsNear(MAGE_NAME, THE_PATH), "the mage, who was not chosen, went to the path too")
play.quit()
