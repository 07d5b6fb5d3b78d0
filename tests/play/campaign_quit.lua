-- The campaign of engine mode 3 ended by its story's script: the line that quits the game rolls the end's pages, and
-- no game is left behind them.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local PATIENCE = 900 -- frames: the end's movies, where the installation has them

campaign_start.newGame("Finisher")
play.frames(20)
C:Eval("QuitGame(0, 0, 0)", 0)
-- The end's pages roll over the title screen.
menus.waitForTop("CHAPTER")
display.keep("campaign_quit_end")
play.waitFor("the game to be gone", function() return game:GetNumCharacters() == 0 end, PATIENCE)
play.quit()
