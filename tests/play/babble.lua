-- The draught of the babbler, by clicks, in the village. The fighter takes it from the conjurer's barrel and drinks
-- it: over his head the green words of his babble float up, fade, and float up again some seconds later, and again.
-- display

local barrel = require "barrel"
local display = require "display"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local OVER_HIS_HEAD = {x = 420, y = 240, width = 184, height = 96} -- with the view centred on him
local WORDS, NONE = 40, 5 -- pixels of the words' green
local PROBE = 3 -- frames
local BETWEEN = 900 -- frames: more than five seconds, the time from one babble to the next
local BABBLES = 3

local function green()
    Zorbelin_LookAtObjectInWorld("fighter")
    return display.count(OVER_HIS_HEAD, function(red, g, blue) return g > 220 and red < 90 and blue < 90 end)
end

quest.begin()
play.check(green() < NONE, "green words over the fighter before he drinks")
barrel.drink(FIGHTER, "POTBABL", "the draught of the babbler")
for babble = 1, BABBLES do
    play.waitFor("babble " .. babble, function()
        play.frames(PROBE)
        return green() > WORDS
    end, BETWEEN / PROBE)
    if babble == 1 then display.keep("babble") end
    play.waitFor("babble " .. babble .. " to fade", function()
        play.frames(PROBE)
        return green() < NONE
    end, BETWEEN / PROBE)
end
play.quit()
