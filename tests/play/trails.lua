-- The way a member of the party is going, drawn on the ground for the player who asks for it in the options: the
-- path that the search found, cell by cell, and the dashed line of the walk to where the click sent them, both in the
-- colour of their selection circle. They show while the walk lasts and are gone once the member has arrived. With
-- the plans alone drawn, and no path, a member sent to talk to a neighbour shows a dashed line to him on the way. No
-- rain darkens the green while the lines are told.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Render Path" 1 --set "Game Options" "Render Actions" 2 --set "Game Options" "Weather" 0
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Render Actions" 2 --set "Game Options" "Weather" 0

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local FAR_OFF = {x = 940, y = 575} -- east of the well, across the open green, short of the straw man by the wall
-- A stretch of the green between the well and that point, with the view on the well: the fighter crosses it, but
-- neither sets off nor arrives in it.
local ON_THE_WAY = {x = 700, y = 450, width = 150, height = 28}
local LEAST = 60 -- pixels: some of a line across the stretch

-- Between the fighter at the start and Wat at his bench, with the view on the well.
local TOWARDS_WAT = {x = 300, y = 385, width = 150, height = 65}
local DASHES = 10 -- pixels: some dashes of a line across it
local BYE = "Not today."

-- The bright green of a chosen member's circle, which neither the grass nor any neighbour wears.
local function isMarkerGreen(red, green, blue) return green > 200 and red < 90 and blue < 90 end
local function marked(box) return display.count(box or ON_THE_WAY, isMarkerGreen) end

quest.begin()
if play.start == 2 then
    play.choose(FIGHTER)
    Zorbelin_LookAtObjectInWorld("Well")
    play.frames(5)
    play.equal(marked(TOWARDS_WAT), 0, "the green towards Wat before the fighter sets off")
    menus.click("actionBar0") -- talk
    play.clickOn("dicer")
    play.frames(20)
    display.keep("trails_talk")
    local dashes = marked(TOWARDS_WAT)
    play.check(dashes >= DASHES, ("no line to Wat: %d pixels"):format(dashes))
    play.waitFor("the talk with Wat", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end, 900)
    menus.waitForTop("WORLD_DIALOG")
    villagers.leave(BYE)
    play.quit()
end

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
