-- The garden's gate as the player sees it, with the view on the well: its pixels about a point, and how far two such
-- looks differ.

local display = require "display"
local play = require "play"

local garden_gate = {}

local ELSEWHERE = {x = 620, y = 480} -- a world point by the well

-- The screen point where the pointer finds the gate.
function garden_gate.spot()
    Zorbelin_LookAtObjectInWorld("Well")
    play.frames(5)
    Zorbelin_HoverMouseOverObject("GATE")
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return {x = x, y = y}
end

-- The brightness of the pixels about the screen point, the pointer kept off the gate (its outline is not the gate's).
function garden_gate.pixels(at)
    Zorbelin_LookAtObjectInWorld("Well")
    Zorbelin_HoverMouseOver(ELSEWHERE.x, ELSEWHERE.y)
    play.frames(5)
    local pixels = {}
    for dy = -20, 20, 5 do
        for dx = -24, 24, 6 do pixels[#pixels + 1] = display.brightness(at.x + dx, at.y + dy) end
    end
    return pixels
end

-- The average difference in brightness (of red, green and blue together) of two looks.
function garden_gate.difference(a, b)
    local sum = 0
    for i = 1, #a do sum = sum + math.abs(a[i] - b[i]) end
    return sum / #a
end

return garden_gate
