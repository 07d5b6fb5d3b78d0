-- How the figures of the crossroads look beyond their bodies. The moon hare, a monster figure drawn from the brown
-- hare's files, has a pale blue light about it that is added to what lies under it, its own fur as well as the
-- ground: the hare shines near white, frame after frame.
-- display

local crossroads = require "crossroads"
local display = require "display"
local play = require "play"

local BOX = 80 -- pixels: what is looked at about a figure in the middle of the view
local LOOKS = 6

-- How many pixels about the middle of the view, where the one looked at is, are lit: brown fur or green grass with the
-- light added is near white and bluish, which neither the fur, nor the light drawn over it, nor the grass and its
-- flowers are.
local function isLit(red, green, blue) return red >= 170 and green >= 160 and blue >= 200 and blue >= red + 12 end
local function litPixels()
    local width, height = Zorbelin_GetScreenSize()
    local middle = {x = math.floor((width - BOX) / 2), y = math.floor((height - BOX) / 2), width = BOX, height = BOX}
    return display.count(middle, isLit)
end

local function looksAt(name)
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(3)
end

crossroads.reach()

looksAt("moonhare")
display.keep("figure_looks_moonhare")
for look = 1, LOOKS do
    looksAt("moonhare")
    local lit = litPixels()
    play.check(lit >= 30, ("the moon hare shines (look %d: %d lit pixels)"):format(look, lit))
    play.frames(20)
end

