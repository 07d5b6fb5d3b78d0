-- The well's glimmer called up about a member by a script, as a player sees it: the patches of the screen where its
-- motes rise, with the view where it is.

local display = require "display"
local play = require "play"

local glimmer = {}

-- The glimmer's picture, as the sample paints it: 72 pixels high, its foot 4 above the point and 16 raised, the top
-- quarter hidden by the mask and the lower half whole.
local HEIGHT, FOOT, RAISED, WIDTH = 72, 4, 16, 48

function glimmer.isMote(red, green, blue) return blue > 245 and green > 195 and red > 140 and red + 40 < blue end

-- Calls it up about the member of the portrait slot, named `name` in the scripts, and gives the patches of its
-- hidden top and of its whole lower half. The pointer is put out of the way.
function glimmer.callUp(slot, name)
    local at = play.screenPointOf(name)
    display.send("mousemove %d %d", 900, 120)
    local bottom = at.y + FOOT - RAISED
    local top = bottom - HEIGHT
    C:Eval('CreateVisualEffectObject("SPWELL", Myself)', slot)
    return {x = at.x - WIDTH / 2, y = top, width = WIDTH, height = HEIGHT / 4},
        {x = at.x - WIDTH / 2, y = top + HEIGHT / 2, width = WIDTH, height = HEIGHT / 2}
end

function glimmer.motes(patch) return display.count(patch, glimmer.isMote) end

return glimmer
