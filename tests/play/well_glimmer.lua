-- The well's glimmer, called up about the fighter by a script: its motes rise from his feet and go out before they reach
-- the top of the glimmer, which its mask hides.
-- display

local display = require "display"
local glimmer = require "well_glimmer"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local PATIENCE = 120 -- frames
local LOOKS = 90 -- frames, one apart: the glimmer's three runs

quest.begin()
local hidden, whole = glimmer.callUp(FIGHTER, "fighter")
play.waitFor("the motes", function() return glimmer.motes(whole) > 0 end, PATIENCE)
display.keep("well_glimmer")
local shown, above = 0, 0
for _ = 1, LOOKS do
    play.frames(1)
    shown = shown + glimmer.motes(whole)
    above = above + glimmer.motes(hidden)
end
play.check(shown > LOOKS, ("only %d pixels of motes in the glimmer's lower half"):format(shown))
play.equal(above, 0, "pixels of motes in the glimmer's hidden top")
play.quit()
