-- The village's game ended by a story's script: the end's pages roll, and no game is left behind them.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local PATIENCE = 900 -- frames

quest.begin()
play.frames(20)
C:Eval("EndCredits()", FIGHTER)
menus.waitForTop("CHAPTER")
display.keep("end_credits")
play.waitFor("the game to be gone", function() return game:GetNumCharacters() == 0 end, PATIENCE)
play.quit()
