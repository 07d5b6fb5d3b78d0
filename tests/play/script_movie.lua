-- A script of the fighter's starts the movie of the waking dream in the village: it holds the screen, the pointer and
-- the wheel do not cut it short, and when it is over the village is shown again.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local DREAM = "DREAM"
local LENGTH = 1500 -- milliseconds: the movie's second and a half
local PATIENCE = 300 -- frames: far more than the movie's length

quest.begin()
play.equal(Zorbelin_GetCurrentMovie(), nil, "the movie before the script starts one")
C:Eval(('StartMovie("%s")'):format(DREAM), FIGHTER)
play.waitFor("the script's movie", function() return Zorbelin_GetCurrentMovie() == DREAM end, PATIENCE)
local began = Zorbelin_GetClockTicks()
display.keep("script_movie")
-- The pointer moved and the wheel turned do not cut it short.
display.send("mousemove 300 300 click 4 mousemove 600 400 click 5")
if Zorbelin_GetCurrentMovie() ~= DREAM then
    play.check(Zorbelin_GetClockTicks() - began >= LENGTH, "the pointer and the wheel cut the movie short")
end
play.waitFor("the movie to end", function() return Zorbelin_GetCurrentMovie() == nil end, PATIENCE)
play.waitFor("the village once the movie is over", function() return e:GetActiveEngine() == worldScreen end,
    PATIENCE)
play.quit()
