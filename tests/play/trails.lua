-- The way a member of the party is going, drawn on the ground for the player who asks for it in the options: the
-- path that the search found, cell by cell, and the dashed line of the walk to where the click sent them, both in the
-- colour of their selection circle. They show while the walk lasts and are gone once the member has arrived.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Render Path" 1 --set "Game Options" "Render Actions" 2

local display = require "display"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0
local FAR_OFF = {x = 1000, y = 560} -- east of the well, across the open green
-- A stretch of the green between the well and that point, with the view on the well: the fighter crosses it, but
-- neither sets off nor arrives in it.
local ON_THE_WAY = {x = 700, y = 450, width = 150, height = 28}
local LEAST = 60 -- pixels: some of a line across the stretch

-- The bright green of a chosen member's circle, which neither the grass nor any neighbour wears.
local function marked()
    return display.count(ON_THE_WAY, function(red, green, blue) return green > 200 and red < 90 and blue < 90 end)
end

quest.begin()
play.choose(FIGHTER)
Zorbelin_LookAtObjectInWorld("Well")
play.frames(5)
play.equal(marked(), 0, "the green on the way before the walk")

play.clickGround(FAR_OFF)
play.frames(20)
display.keep("trails_walking")
local drawn = marked()
play.check(drawn >= LEAST, ("the way is not drawn: %d pixels"):format(drawn))

-- Once the fighter is there, the way is gone.
play.frames(400)
play.check(play.standsNear("Brann", FAR_OFF), "the fighter is not where he was sent")
play.equal(marked(), 0, "the green on the way once the fighter has arrived")
play.quit()
