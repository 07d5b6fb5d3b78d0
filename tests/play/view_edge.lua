-- A script brings the thief to the fighter from the edge of the view, as a scene has someone come into the picture: he
-- is set down at the first point of the view's edge from which he can walk up to the fighter, and the screen shows him
-- there, at its rim, far from the party; once he is told to, he walks up to the fighter. The view is drawn in to half
-- the screen first, so that its edge lies within the distance over which a walk is judged at all.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"

local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script
local WIDTH, HEIGHT = 1024, 768 -- the screen
local HALF_THE_SCREEN = "[512.384]" -- world pixels that the view shows
local RIM = 24 -- screen pixels: the view's edge, give or take where a figure's feet stand
local NEAR = 100 -- screen pixels, across and down together
local PATIENCE = 900 -- frames

local function atTheRim(point)
    return point.x <= RIM or point.y <= RIM or point.x >= WIDTH - RIM or point.y >= HEIGHT - RIM
end

quest.begin()
C:Eval(("SetZoomViewport(%s)"):format(HALF_THE_SCREEN), AREA_SCRIPT)
play.frames(60)
local fighter = play.screenPointOf("fighter")
play.check(not atTheRim(play.screenPointOf("thief")), "the thief stands at the view's rim before he is sent there")
C:Eval('MoveGlobalObjectToViewEdge("thief", "fighter")', AREA_SCRIPT)
local edge = play.waitFor("the thief at the view's edge", function()
    local at = play.screenPointOf("thief")
    return atTheRim(at) and at
end, PATIENCE / 2)
play.check(play.apart(edge, fighter) > 2 * NEAR, "the thief was set down beside the fighter")
C:Eval('ActionOverride("thief", MoveToObject("fighter"))', AREA_SCRIPT)
play.waitFor("the thief back with the fighter",
    function() return play.apart(play.screenPointOf("thief"), fighter) <= NEAR end, PATIENCE / 2)
play.quit()
