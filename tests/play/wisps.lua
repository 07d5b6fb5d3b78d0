-- The wisps over the campaign's start area, as the screen shows them when the protagonist wakes. They draw the lighter
-- parts of their pictures the more solidly: the bright one's white core shows whole; the dim one beside it belongs to
-- the bright one's group and fades by the group's range of light, so that its grey is little more than a breath over
-- the grass; the third, as grey but alone, fades by its own light, which is all the same, and shows its grey whole.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local play = require "play"

local NOWHERE = {x = 620, y = 760} -- where the pointer rests while the view is read
local SOLID = 12 -- of red, green and blue: a grey drawn whole stays within this of grey
local FAINT = 2 * SOLID -- from grey: the grass that shows through

-- The colour at the middle of a wisp, with the view on the dim one and the pointer away.
local function middleOf(name)
    Zorbelin_LookAtObjectInWorld("WispDim")
    play.frames(3)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    Zorbelin_HoverMouseOver(NOWHERE.x, NOWHERE.y)
    play.frames(5)
    return display.color(x, y)
end

local function greyness(red, green, blue) return math.max(math.abs(red - green), math.abs(green - blue)) end

campaign_start.newGame("Lumen")
play.frames(20)
display.keep("wisps")

local red, green, blue = middleOf("WispBright")
play.check(red + green + blue > 600 and greyness(red, green, blue) < SOLID,
    ("the bright wisp's core shows whole: %d %d %d"):format(red, green, blue))

red, green, blue = middleOf("WispLone")
play.check(greyness(red, green, blue) < SOLID, ("the lone wisp shows its grey whole: %d %d %d"):format(red, green, blue))

red, green, blue = middleOf("WispDim")
play.check(greyness(red, green, blue) > FAINT, ("the grass shows through the dim wisp of the group: %d %d %d"):format(red, green, blue))
play.quit()
