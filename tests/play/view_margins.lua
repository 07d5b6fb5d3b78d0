-- The view without the black space beyond the area's edge: sent to the thief at the village's south edge, the view
-- stops where the area's last row of pixels lies just above the action bar, so that the bar hides none of the area and
-- the thief stands between the middle of the screen and the bar. Drawn out until the whole village is smaller than the
-- view, the area sits in its middle, and the pointer at the screen's edge scrolls it nowhere.
-- display
-- start: --set "Graphics" "Show Black Space" 0

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local BY_THE_SOUTH_EDGE = "[620.930]" -- world pixels, on the south road a step from the village's edge
local HEIGHT = 768 -- the screen
local PAST_THE_MIDDLE = 100 -- screen pixels below the middle: the view did not centre him
local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script
local WIDER_THAN_THE_VILLAGE = "[1600.1200]" -- world pixels that the view shows; the village is 1280 by 960
local AT_THE_RIGHT_EDGE = "mousemove 1022 384"
local SCROLLING = 60 -- frames with the pointer at the edge
local STILL = 2 -- screen pixels

quest.begin()
C:Eval(("JumpToPoint(%s)"):format(BY_THE_SOUTH_EDGE), THIEF)
play.frames(10)
Zorbelin_LookAtObjectInWorld("thief")
play.frames(10)
menus.waitForTop("WORLD_ACTIONBAR")
local _, _, _, bar = Zorbelin_GetArea("WORLD_ACTIONBAR")
play.check(bar and bar > 0, "the action bar has no height")
local thief = play.screenPointOf("thief")
play.check(thief.y < HEIGHT - bar, ("the thief at %d is under the action bar, from %d"):format(thief.y, HEIGHT - bar))
play.check(thief.y > HEIGHT / 2 + PAST_THE_MIDDLE, ("the view centred the thief, at %d"):format(thief.y))

C:Eval(("SetZoomViewport(%s)"):format(WIDER_THAN_THE_VILLAGE), AREA_SCRIPT)
play.frames(60)
local before = play.screenPointOf("thief")
display.send(AT_THE_RIGHT_EDGE)
play.frames(SCROLLING)
local after = play.screenPointOf("thief")
play.check(play.apart(before, after) <= STILL, ("the view scrolled from %d,%d to %d,%d"):format(before.x, before.y,
    after.x, after.y))
play.quit()
