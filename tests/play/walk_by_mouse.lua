-- The walk of walk.lua, by the X server's mouse: each click and each pause of the pointer is a real event.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local walk = require "village_walk"

walk.run({
    click = function(point)
        display.send("mousemove %d %d", walk.toScreen(point))
        display.send("click 1")
    end,
    -- A pointer that is there already sends nothing: it comes from a step away.
    hover = function(point)
        local x, y = walk.toScreen(point)
        display.send("mousemove %d %d", x + 4, y)
        display.send("mousemove %d %d", x, y)
    end,
    portrait = function(slot) Zorbelin_OnPortraitLClick(slot) end,
})
