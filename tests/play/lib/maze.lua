-- The campaign's maze as a player finds it: which of a room's ways out are there.
local play = require "play"

local maze = {}

-- Whether the pointer, sent to the object of that name in the area in view, finds it there: it stays where it was
-- when there is none.
function maze.pointerFinds(name)
    Zorbelin_HoverMouseOver(0, 0)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    Zorbelin_LookAtObjectInWorld(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    local nowX, nowY = Zorbelin_GetMousePosition()
    return nowX ~= x or nowY ~= y
end

return maze
