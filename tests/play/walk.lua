-- The party walks about the village by the engine's emulated clicks: round the garden wall in formation, past a
-- neighbour who steps out of the way, into the fog, which lifts; the cellar door will not take a scattered party, and
-- takes the gathered one through an autosave and a fade into the cellar; back up the stairs the village is as it was.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local walk = require "village_walk"

local function hover(point) Zorbelin_HoverMouseOver(point.x, point.y) end

walk.run({
    -- An emulated click is the button alone: the pointer goes there first, as a hand would take it.
    click = function(point)
        hover(point)
        play.frames(2)
        Zorbelin_ClickWorldAt(point.x, point.y)
    end,
    hover = hover,
    portrait = function(slot) Zorbelin_OnPortraitLClick(slot) end,
})
