-- The priest's wand by clicks, in the village: each use calls up an alder warden where it points, on the party's
-- side; the rule tables let three be about at once, so the fourth use is refused with a line in the log; and a
-- minute later the wardens are gone again.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PRIEST = 3 -- the portrait slot
local WAND = "Wand of the alder warden"
local WARDEN = "Alder warden"
local TOO_MANY = "Too many creatures are summoned."
local LIMIT = 3
-- World points beside the party's start, in the village.
local PLACES = {{x = 520, y = 660}, {x = 620, y = 700}, {x = 720, y = 660}, {x = 520, y = 500}}
local MINUTE = 60 * 15 -- game ticks

local said = log.said

local function wardenNear(point) return play.standsNear(WARDEN, point) end

local function useTheWandAt(point)
    play.choose(PRIEST)
    menus.click(play.actionBarButton(WAND))
    play.clickGround(point)
    play.frames(90)
end

quest.begin()
local start = timer:GetCurrentTime()
for called = 1, LIMIT do
    useTheWandAt(PLACES[called])
    play.waitFor("warden " .. called, function() return wardenNear(PLACES[called]) end, 20)
end
display.keep("summoning_wardens")
play.check(not said(TOO_MANY), "the limit was reached before the third warden")

-- The fourth is one too many.
useTheWandAt(PLACES[LIMIT + 1])
play.waitFor("the refusal", function() return said(TOO_MANY) end, 300)
play.check(not wardenNear(PLACES[LIMIT + 1]), "a fourth warden came")
display.keep("summoning_limit")

-- They go back to their trees once their minute is up.
play.waitFor("the minute to pass", function() return timer:GetCurrentTime() > start + MINUTE + 60 end, 3 * MINUTE)
play.frames(30)
for called = 1, LIMIT do play.check(not wardenNear(PLACES[called]), "warden " .. called .. " is still there") end
display.keep("summoning_gone")
play.quit()
