-- The search map over the village, as the game's options "Render Search Map" and "Render Dynamic Search Map" let it be
-- seen: held Shift paints the cells by the kind of their ground, the paths and the walls and the water each in its own
-- colour, and held Control marks the cells where somebody stands, yellow over the grass. Let go, the village shows as
-- it was.
-- display
-- start: --set "Game Options" "Render Search Map" 1 --set "Game Options" "Render Dynamic Search Map" 1

local display = require "display"
local play = require "play"
local quest = require "quest"

local VIEW = {x = 0, y = 0, width = 900, height = 700} -- left of the portraits and above the action bar
local CHANGED = 60 -- in red, green and blue together: a pixel that a painted cell changes
local PAINTED = 100000 -- pixels: a good part of the view is painted over
local STANDING = 20 * 8 * 6 -- pixels: some twenty cells, eight by six, of the village's folk and the party
local PATIENCE = 30 -- frames for a key to reach the program and the picture to be drawn again

local function picture() return display.rows(VIEW.x, VIEW.y, VIEW.width, VIEW.height) end

-- The yellow of a cell where one creature stands: its red, and all of the green that fewer creatures leave it.
local function marked()
    return display.count(VIEW, function(red, green, blue) return red > 200 and green > 200 and blue < 90 end)
end

-- Holds the key down until the picture answers, keeps the picture, and lets the key go until the village is back.
local function whileHeld(key, what, answers)
    local plain = picture()
    display.send("keydown " .. key)
    play.waitFor(what, answers, PATIENCE)
    display.keep("search_map_" .. key)
    display.send("keyup " .. key)
    play.waitFor("the village as it was after " .. what, function()
        return display.changedPixels(plain, picture(), CHANGED) < PAINTED / 10
    end, PATIENCE)
end

quest.begin()
play.frames(30)
local plain = picture()
whileHeld("shift", "the cells painted by their ground",
          function() return display.changedPixels(plain, picture(), CHANGED) > PAINTED end)
local unmarked = marked()
whileHeld("ctrl", "the cells marked where somebody stands", function() return marked() > unmarked + STANDING end)
play.quit()
