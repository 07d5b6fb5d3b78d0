-- Wat the dicer walks along with the fighter at a word, keeping the place behind him wherever he goes, and goes back
-- to his bench at another.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local WALK = "Walk with us a while, Wat."
local BACK = "Back to your bench, Wat."
local WATS_BENCH = {x = 350, y = 466}
local BY_THE_SIGN = {x = 560, y = 760} -- down the south road, past the shrine

local function lookAt(name)
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(5)
end

-- The fighter walks there at a click.
local function walkTo(point)
    play.choose(FIGHTER)
    lookAt("Well")
    play.clickGround(point)
    play.frames(600)
end

quest.begin()
villagers.talk(FIGHTER, "dicer")
villagers.leave(WALK)

walkTo(BY_THE_SIGN)
local fighter = play.check(play.whereNear("Brann", BY_THE_SIGN, 2), "the fighter is not by the sign")
display.keep("follow_along")
-- A place or so behind him.
play.check(play.whereNear("Wat", fighter, 3), "Wat did not follow the fighter")
lookAt("dicer")
play.check(not play.standsNear("Wat", WATS_BENCH), "Wat is still at his bench")

villagers.talk(FIGHTER, "dicer")
villagers.leave(BACK)
play.frames(600)
lookAt("dicer")
play.check(play.standsNear("Wat", WATS_BENCH), "Wat is not back at his bench")
display.keep("follow_back")
play.quit()
