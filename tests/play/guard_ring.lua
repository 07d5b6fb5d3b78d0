-- The fighter set to guard a spot by dragging: his action bar's Guard button, then the mouse pressed on the path
-- south of the well and drawn away, which rings the spot in green as far as the pointer reaches; let go, he walks
-- there and stands guard.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann" -- the fighter's portrait slot
local THE_PATH = {x = 690, y = 870} -- a world point on the path south of the well, where nobody stands near
local REACH = 90 -- screen pixels that the pointer is drawn away
local PATIENCE = 20 -- looks about the spot, each some 150 frames

local function isRingGreen(red, green, blue) return green > 230 and red < 60 and blue < 60 end

quest.begin()
play.choose(FIGHTER)
local pointing = game:GetState()
menus.click(play.actionBarButton("Guard"))
play.waitFor("the pointer to pick the spot to guard", function() return game:GetState() ~= pointing end, 30)
local at = display.screenPointAt(THE_PATH)
local around = {x = at.x - REACH - 20, y = at.y - REACH, width = 2 * REACH + 40, height = 2 * REACH}
local bare = display.count(around, isRingGreen)
display.send("mousemove %d %d", at.x, at.y)
display.send("mousedown 1")
for step = 1, 3 do display.send("mousemove %d %d", at.x + REACH * step / 3, at.y) end
play.waitFor("the ring about the spot", function() return display.count(around, isRingGreen) > bare + 60 end, 60)
display.keep("guard_ring")
display.send("mouseup 1")
play.waitFor("the pointer to be done picking", function() return game:GetState() == pointing end, 30)
play.waitFor("the fighter guarding the path", function() return play.standsNear(FIGHTER_NAME, THE_PATH) end, PATIENCE)
play.quit()
