-- How long the frames take, which the world shows in the program's debug mode: at the foot of the screen's left edge,
-- the frame's budget as a yellow box, with the shares of the work as bars in it. The first start, without the debug
-- mode, shows nothing there; the second, with it, shows the box. The second start has the game adjust itself to its
-- speed as well: while a script holds every frame long, the well's glimmer called up about the fighter goes out at
-- once, the game's effect cells spared, and once the frames are quick again it rises about him as ever.
-- display
-- start:
-- start: --set "Program Options" "Debug Mode" 1 --set "Game Options" "Automated Speed Adjustment" 1

local display = require "display"
local glimmer = require "well_glimmer"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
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
if play.start == 1 then play.quit() end

-- ---- Frames that run long

-- Every frame held for longer than a seventh of a second: fewer than seven frames a second, below the 30 out of a
-- hundred of the thirty aimed at under which the game spares its effect cells.
local LONG_FRAME = 150 -- milliseconds
local EVALUATED_EVERY = 30 -- game ticks
local MEASURED = 10 -- game ticks of long frames, three seconds, before the game's measure counts them
local LOOKS = 20 -- frames
local PATIENCE = 120 -- frames

local function now() return timer:GetCurrentTime() end

play.everyFrame = function()
    local start = Zorbelin_GetClockTicks()
    while Zorbelin_GetClockTicks() - start < LONG_FRAME do end
end
local measured = now() + MEASURED
local evaluation = measured + (EVALUATED_EVERY - measured % EVALUATED_EVERY) % EVALUATED_EVERY
play.waitFor("the game to weigh its long frames", function() return now() > evaluation end, 4 * EVALUATED_EVERY)
-- Called up well before the next weighing, which could give the cells back.
play.check(now() < evaluation + EVALUATED_EVERY / 2, "the game's time ran on far past its weighing")

-- The glimmer goes out as soon as it is called up.
local _, whole = glimmer.callUp(FIGHTER, "fighter")
local seen = 0
for _ = 1, LOOKS do
    play.frames(1)
    seen = seen + glimmer.motes(whole)
end
display.keep("frame_times_spared")
play.equal(seen, 0, "the pixels of motes while the frames run long")

-- Quick frames again: the next weighing or the one after gives the glimmer back.
play.everyFrame = nil
play.waitFor("the glimmer again", function()
    local _, again = glimmer.callUp(FIGHTER, "fighter")
    for _ = 1, PATIENCE / 4 do
        if glimmer.motes(again) > 0 then return true end
        play.frames(1)
    end
end, 8)
play.quit()
