-- The marks of the ways out of an area, as the game's option "Render Travel Regions" asks: with the view on the
-- fighter and scrolled west past the village's edge, where the road leaves it, Tab held puts the travel arrow at the
-- view's left side, level with the road; without the option, in the first start, Tab puts nothing there. The land is
-- explored first, so that the fog does not hide the mark.
-- display
-- start:
-- start: --set "Game Options" "Render Travel Regions" 1

local display = require "display"
local play = require "play"
local quest = require "quest"

local STRIP = {x = 0, y = 0, width = 40, height = 700} -- the view's left side, above the action bar
local CHANGED = 60 -- in red, green and blue together: a pixel that the mark changes
local SHOWS = 40 -- pixels: the mark, seen
local WEST = 300 -- frames of the arrow key held: more than the scroll to the edge takes

local function strip() return display.rows(STRIP.x, STRIP.y, STRIP.width, STRIP.height) end

quest.begin()
C:Eval("Explore()", 0)
Zorbelin_LookAtObjectInWorld("fighter")
display.send("mousemove 600 300")
display.send("keydown Left")
play.frames(WEST)
display.send("keyup Left")
play.frames(10)

local plain = strip()
display.send("keydown Tab")
play.waitFor("the highlight", function() return worldScreen:HighlightEnabled() end, 30)
play.frames(5)
local marked = strip()
display.keep("way_out_marks_" .. play.start)
display.send("keyup Tab")
play.frames(5)

local changed = display.changedPixels(plain, marked, CHANGED)
if play.start == 1 then
    play.equal(changed, 0, "the pixels that Tab changes without the option")
else
    play.check(changed > SHOWS, "the way out's mark shows in " .. changed .. " pixels")
end
play.quit()
