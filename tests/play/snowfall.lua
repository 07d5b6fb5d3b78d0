-- Snow over the village, from the console's weather line: the sky greys, and flakes of its grey fall over grass and
-- pond alike, a few at first and many once the snow is heavy, and as many after two minutes passed at once; cleared,
-- the sky leaves none.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"

local SNOW, CLEAR = 2, 0 -- the console's kinds of weather
local VIEW = {x = 0, y = 0, width = 900, height = 700} -- the village left of the portraits and above the action bar
local PATIENCE = 2400 -- frames: the snow grows a level each ten seconds of the game's
local FEW, MANY = 10, 120 -- flakes in the view: of the light snow, and of the heavy snow, which draws five times more

-- A flake is a pixel of an even grey, of the sky's light: nothing that the village wears is so grey but the pointer's
-- white.
local function flakes()
    return display.count(VIEW, function(red, green, blue)
        return red == green and green == blue and red >= 100 and red < 255
    end)
end

quest.begin()
play.frames(30)
local bare = flakes()
C:SetWeather(SNOW)
play.waitFor("the first flakes", function() return flakes() >= bare + FEW end, PATIENCE)
display.keep("snow_light")
play.waitFor("the heavy snow", function() return flakes() >= bare + MANY end, PATIENCE)
display.keep("snow_heavy")
-- Two minutes passed at once leave the snow as heavy as it was: the weather's hour goes on from where it stood.
local PASSED = 120 -- seconds: more than the clock lets go by unnoticed
C:Eval(("PassTime(%d)"):format(PASSED), 0)
play.frames(30)
play.check(flakes() >= bare + MANY, "the snow after two minutes passed: " .. flakes() .. " flakes")
C:SetWeather(CLEAR)
play.waitFor("the sky cleared", function() return flakes() <= bare + 2 end, 120)
play.quit()
