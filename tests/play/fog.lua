-- The grove's fog. The party goes over the world map to the grove, and steps down into the hollow in its south-east,
-- whose script brings the fog that the grove's weather brings by itself now and then: a pale veil drifts in over the
-- whole place and thickens, so that the green of the grass and the trees fades towards grey.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local grove = require "grove"
local play = require "play"

local BY_THE_HOLLOW = {x = 760, y = 500}
local HOLLOW = {x = 840, y = 560}

-- How green the view is: over a grid of points of the world's part of the screen, the mean of how far green stands
-- above red and blue; fog, pale and grey, takes it away.
local function greenness()
    local sum, count = 0, 0
    for y = 40, 640, 40 do
        for x = 40, 880, 40 do
            local red, green, blue = display.color(x, y)
            sum, count = sum + green - (red + blue) / 2, count + 1
        end
    end
    return sum / count
end

-- How pale it is: the mean brightness over the same grid.
local function paleness()
    local sum, count = 0, 0
    for y = 40, 640, 40 do
        for x = 40, 880, 40 do
            sum, count = sum + display.brightness(x, y), count + 1
        end
    end
    return sum / count
end

grove.reach()
grove.walkTo(BY_THE_HOLLOW)
local clear, clearLight = greenness(), paleness()
display.keep("fog_clear")
play.equal(Zorbelin_GetScriptVarInt("GroveMist"), 0, "the mist before the hollow")

grove.walkTo(HOLLOW)
play.waitFor("the hollow's script", function() return Zorbelin_GetScriptVarInt("GroveMist") == 1 end, 300)
-- The veil comes in from the edges of the simulation's field, which reaches far beyond the grove, and settles: it takes
-- the better part of a minute.
local foggy = play.waitFor("the fog", function()
    play.frames(30)
    local now = greenness()
    return now < clear * 0.6 and now
end, 100)
display.keep("fog_thick")
play.check(paleness() > clearLight, ("the fog darkens the view: %d, before it %d"):format(paleness(), clearLight))
-- It drifts: a while on, the picture has moved, but the fog is still there.
play.frames(120)
play.check(greenness() < clear * 0.6, ("the fog is gone: greenness %d, before it %d"):format(greenness(), clear))
display.keep("fog_later")
play.quit()
