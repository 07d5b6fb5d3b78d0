-- How long the frames take, which the world shows in the program's debug mode: at the foot of the screen's left edge,
-- the frame's budget as a yellow box, with the shares of the work as bars in it. The first start, without the debug
-- mode, shows nothing there; the second, with it, shows the box.
-- display
-- start:
-- start: --set "Program Options" "Debug Mode" 1

local display = require "display"
local play = require "play"
local quest = require "quest"

local CORNER = {x = 0, y = 728, width = 40, height = 40} -- the foot of the left edge, on a screen 768 high
local SHOWS = 40 -- pixels: the box, seen

local function yellow(red, green, blue) return red > 200 and green > 200 and blue < 80 end

quest.begin()
play.frames(30)
local count = display.count(CORNER, yellow)
display.keep("frame_times_" .. play.start)
if play.start == 1 then
    play.equal(count, 0, "the yellow pixels at the foot of the left edge without the debug mode")
else
    play.check(count > SHOWS, "the frames' budget shows in " .. count .. " yellow pixels")
end
play.quit()
