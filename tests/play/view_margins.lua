-- The view without the black space beyond the area's edge: sent to the thief at the village's south edge, the view
-- stops where the area's last row of pixels lies just above the action bar, so that the bar hides none of the area and
-- the thief stands between the middle of the screen and the bar.
-- display
-- start: --set "Graphics" "Show Black Space" 0

local menus = require "menus"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local BY_THE_SOUTH_EDGE = "[620.930]" -- world pixels, on the south road a step from the village's edge
local HEIGHT = 768 -- the screen
local PAST_THE_MIDDLE = 100 -- screen pixels below the middle: the view did not centre him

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
play.quit()
