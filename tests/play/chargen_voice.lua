-- A voice chosen in character creation: a new game's fighter takes the gruff voice from the list of sounds, heard
-- once by Play, and the first quick save of his game holds it.
-- display

local chargen_ = require "chargen"
local display = require "display"
local play = require "play"

local VOICE = "GRUFF"
local SAVED = "Game saved."
local QUICK_SAVE = "save/000000001-Quicksave/TAVOSH.GAM"

chargen_.newGame()
chargen_.make("Human", "Fighter", "Neutral good", "Ewan", VOICE)
chargen_.accept()

display.send("key q")
play.waitFor("the save's message", function() return (_G.worldMessageBoxText or ""):find(SAVED, 1, true) end, 120)
local saved = play.check(play.read(play.home(QUICK_SAVE)), "no quick save")
play.check(saved:find(VOICE, 1, true), "the quick save lacks the chosen voice")
play.quit()
