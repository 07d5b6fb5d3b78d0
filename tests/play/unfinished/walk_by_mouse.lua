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
    hover = function(point) display.send("mousemove %d %d", walk.toScreen(point)) end,
    portrait = function(slot) Zorbelin_OnPortraitLClick(slot) end,
})
