-- The wisps over the campaign's start area, as the screen shows them when the protagonist wakes. They draw the lighter
-- parts of their pictures the more solidly: the bright one's white core shows whole; the dim one beside it belongs to
-- the bright one's group and fades by the group's range of light, so that its grey is little more than a breath over
-- the grass; the third, as grey but alone, fades by its own light, which is all the same, and shows its grey whole.
-- The protagonist walks onto the grass under them, and they go out; he walks back, and they come back.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local play = require "play"

local NAME = "Lumen"
local UNDER = {x = 900, y = 672} -- world points: on the grass under the wisps, below the dim one
local PATIENCE = 900 -- frames: a walk there or back
local NOWHERE = {x = 620, y = 760} -- where the pointer rests while the view is read
local SOLID = 12 -- of red, green and blue: a grey drawn whole stays within this of grey
local FAINT = 2 * SOLID -- from grey: the grass that shows through

local function lookAtTheWisps()
    Zorbelin_LookAtObjectInWorld("WispDim")
    play.frames(3)
end

-- Where the middle of a wisp is on the screen, with the view on the dim one.
local function middleOf(name)
    lookAtTheWisps()
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return {x = x, y = y}
end

-- The colour there, with the view on the dim one and the pointer away.
local function colorAt(point)
    lookAtTheWisps()
    Zorbelin_HoverMouseOver(NOWHERE.x, NOWHERE.y)
    play.frames(5)
    return display.color(point.x, point.y)
end

local function walkTo(point)
    play.clickGround(point)
    play.waitFor("the protagonist at " .. point.x .. ", " .. point.y, function()
        play.frames(30)
        return play.standsNear(NAME, point)
    end, PATIENCE / 30)
end

local function greyness(red, green, blue) return math.max(math.abs(red - green), math.abs(green - blue)) end

campaign_start.newGame(NAME)
play.frames(20)
local bright, dim, lone = middleOf("WispBright"), middleOf("WispDim"), middleOf("WispLone")
display.keep("wisps")

local red, green, blue = colorAt(bright)
play.check(red + green + blue > 600 and greyness(red, green, blue) < SOLID,
    ("the bright wisp's core shows whole: %d %d %d"):format(red, green, blue))

red, green, blue = colorAt(lone)
play.check(greyness(red, green, blue) < SOLID, ("the lone wisp shows its grey whole: %d %d %d"):format(red, green, blue))

red, green, blue = colorAt(dim)
play.check(greyness(red, green, blue) > FAINT, ("the grass shows through the dim wisp of the group: %d %d %d"):format(red, green, blue))

-- Under them, they go out: the grass shows where the lone one hung. Away again, they come back.
walkTo(UNDER)
play.waitFor("the wisps to go out", function()
    play.frames(10)
    return greyness(colorAt(lone)) > FAINT
end, 30)
display.keep("wisps_out")
red, green, blue = colorAt(bright)
play.check(red + green + blue < 600, ("the bright wisp still shows: %d %d %d"):format(red, green, blue))
walkTo(campaign_start.START)
play.waitFor("the wisps to come back", function()
    play.frames(10)
    return greyness(colorAt(lone)) < SOLID
end, 30)
play.quit()
