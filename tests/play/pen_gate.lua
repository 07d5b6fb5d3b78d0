-- The hermit's pen gate in the grove, a part of the place's picture that two stones switch between its two looks.
-- The party goes over the world map to the grove, where the gate stands shut south of the road, its leaf running
-- from the hinge towards the viewer. Stepping on the stone west of it raises it: the leaf stands swung back along the
-- other diagonal, and grass shows where it stood. The stone north-east of it lets it fall to again, drawn as at first.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local grove = require "grove"
local play = require "play"

-- World points of the grove.
local CLEARING = {x = 620, y = 330}
local UP_STONE = {x = 560, y = 520}
local DOWN_STONE = {x = 780, y = 480}
-- Halfway along the leaf, shut and open, a little above its foot.
local SHUT_LEAF = {x = 672, y = 498}
local OPEN_LEAF = {x = 672, y = 466}

-- How far red stands above green about a world point, with the view on the stone north-east of the gate, whose
-- middle it puts in the middle of the screen: the gate's planks are brown, the grass green.
local function brownness(point)
    local x, y = point.x - DOWN_STONE.x + 512, point.y - DOWN_STONE.y + 384
    local sum, count = 0, 0
    for dy = -3, 3, 3 do
        for dx = -6, 6, 3 do
            local red, green = display.color(x + dx, y + dy)
            sum, count = sum + red - green, count + 1
        end
    end
    return sum / count
end

local function seeGate(name)
    Zorbelin_LookAtObjectInWorld("GateDown")
    play.frames(10)
    display.keep(name)
    return brownness(SHUT_LEAF), brownness(OPEN_LEAF)
end

local function checkShut(when)
    local shut, open = seeGate("gate_" .. when:gsub(" ", "_"))
    play.check(shut > 0 and open < 0, ("the gate is drawn shut %s: %.1f where it stands, %.1f where it swings to")
        :format(when, shut, open))
end

grove.reach()
checkShut("at first")

grove.walkTo(CLEARING)
grove.walkTo(UP_STONE)
local shut, open = seeGate("gate_raised")
play.check(shut < 0 and open > 0,
    ("the gate is drawn open: %.1f where it stood, %.1f where it swung to"):format(shut, open))

-- Away from the stone first, so that nobody steps on it again on the way.
grove.walkTo(CLEARING)
grove.walkTo(DOWN_STONE)
checkShut("again")
play.quit()
