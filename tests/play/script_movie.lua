-- A script of the fighter's starts the movie of the waking dream in the village: it holds the screen, and when it is
-- over the village is shown again.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local DREAM = "DREAM"
local PATIENCE = 300 -- frames: far more than the movie's second and a half

quest.begin()
play.equal(Zorbelin_GetCurrentMovie(), nil, "the movie before the script starts one")
C:Eval(('StartMovie("%s")'):format(DREAM), FIGHTER)
play.waitFor("the script's movie", function() return Zorbelin_GetCurrentMovie() == DREAM end, PATIENCE)
display.keep("script_movie")
play.waitFor("the movie to end", function() return Zorbelin_GetCurrentMovie() == nil end, PATIENCE)
play.waitFor("the village once the movie is over", function() return e:GetActiveEngine() == worldScreen end,
    PATIENCE)
play.quit()
