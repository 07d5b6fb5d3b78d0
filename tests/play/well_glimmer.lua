-- The well's glimmer, called up about the fighter by a script: its motes rise from his feet and go out before they reach
-- the top of the glimmer, which its mask hides.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
-- The glimmer's picture, as the sample paints it: 72 pixels high, its foot 4 above the point and 16 raised, the top
-- quarter hidden by the mask and the lower half whole.
local HEIGHT, FOOT, RAISED, WIDTH = 72, 4, 16, 48
local PATIENCE = 120 -- frames
local LOOKS = 90 -- frames, one apart: the glimmer's three runs

local function isMote(red, green, blue) return blue > 245 and green > 195 and red > 140 and red + 40 < blue end

quest.begin()
local at = play.screenPointOf("fighter")
display.send("mousemove %d %d", 900, 120)
local bottom = at.y + FOOT - RAISED
local top = bottom - HEIGHT
local hidden = {x = at.x - WIDTH / 2, y = top, width = WIDTH, height = HEIGHT / 4}
local whole = {x = at.x - WIDTH / 2, y = top + HEIGHT / 2, width = WIDTH, height = HEIGHT / 2}

C:Eval('CreateVisualEffectObject("SPWELL", Myself)', FIGHTER)
play.waitFor("the motes", function() return display.count(whole, isMote) > 0 end, PATIENCE)
display.keep("well_glimmer")
local shown, above = 0, 0
for _ = 1, LOOKS do
    play.frames(1)
    shown = shown + display.count(whole, isMote)
    above = above + display.count(hidden, isMote)
end
play.check(shown > LOOKS, ("only %d pixels of motes in the glimmer's lower half"):format(shown))
play.equal(above, 0, "pixels of motes in the glimmer's hidden top")
play.quit()
