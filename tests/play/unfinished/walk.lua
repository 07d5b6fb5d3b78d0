-- The party walks about the village by the engine's emulated clicks: round the garden wall in formation, past a
-- neighbour who steps out of the way, into the fog, which lifts; the cellar door will not take a scattered party, and
-- takes the gathered one through an autosave and a fade into the cellar; back up the stairs the village is as it was.
-- display
-- start: --set "Program Options" Tooltips 1

local walk = require "village_walk"

walk.run({
    click = function(point) Zorbelin_ClickWorldAt(point.x, point.y) end,
    hover = function(point) Zorbelin_HoverMouseOver(point.x, point.y) end,
    portrait = function(slot) Zorbelin_OnPortraitLClick(slot) end,
})
