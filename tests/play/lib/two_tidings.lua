-- For the play test of news that one machine of a session gives the other: a line said over a member's head, a rest
-- refused while the area forbids saving and given once it allows it, a member's clothes changed on the record, rain,
-- and a member whose nerve has broken, marked in yellow on the area map.

local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local together = require "together"

local two_tidings = {}

two_tidings.WORDS = "Make a little room on the bench for me, mother." -- a player's line of Orla's talk
two_tidings.NEWS_FRAMES = 60 -- for a script line's news to reach the other machine, with room to spare
two_tidings.OTHERS_FRAMES = 18000 -- for what the other machine does, however slowly it goes
local CANNOT_SAVE = "You cannot save the game now." -- what a rest is refused with where saving is forbidden
local NIGHT = 7 * 4500 -- game ticks: a night's rest is seven hours at least

-- The rest key, answered by the log's refusal rather than by a rest.
function two_tidings.refusedRest()
    local before = log.linesWith(CANNOT_SAVE)
    display.focus()
    display.send("key r")
    play.waitFor("the rest refused", function() return log.linesWith(CANNOT_SAVE) > before end, 120)
    display.keep("two_tidings_refused_" .. together.me)
    play.check(Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR", "a rest began where saving is forbidden")
end

-- Until the rest's night has passed and the world shows again; a dream's text screen is read on the way.
function two_tidings.nightPassed(before)
    play.waitFor("the night to pass", function()
        if Zorbelin_GetCurrentScreenName() == "CHAPTER" then menus.click("chapterDone") end
        return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" and timer:GetCurrentTime() > before + NIGHT
    end, 3600)
end

-- The member's clothes and their trim given a green from the middle of the palette, on the record's colours panel.
function two_tidings.dress(portrait, name)
    member.openRecord(portrait, name)
    menus.click("recordCustomize")
    menus.waitForTop("CHARACTER_CUSTOMIZE")
    menus.click("customizeColors")
    menus.waitForTop("CHARACTER_COLOR")
    for _, part in ipairs({"colorRange2", "colorRange1"}) do
        display.click(part)
        play.frames(2)
        display.click("colorPalette", 0.55)
        play.frames(5)
    end
    display.keep("two_tidings_colors")
    menus.click("colorDone")
    menus.waitForTop("CHARACTER_CUSTOMIZE")
    menus.click("customizeDone")
    menus.waitForTop("CHARACTER")
    member.leaveRecord()
end

-- ---- The weather

-- The light of most of the world's picture, away from the portraits and the action bar: rain dims it by nearly a third,
-- lightning brightens it for a moment, and people walking about change it by a hair.
local SKY = {x = 100, y = 100, width = 800, height = 500}
local RAIN_DIMS = 0.85 -- the rain's light, of a clear sky's, at the most
local CLEAR = 0.95 -- and a clear sky's light again, at the least

function two_tidings.light()
    local sum, count = display.light(SKY, 8)
    return sum / count
end

-- Until the world's light has fallen under the rain, or risen again once the sky has cleared: in as many frames as
-- the other machine may take, where the other machine's line brings the change.
function two_tidings.seeSky(what, clear, raining, frames)
    play.waitFor(what, function()
        local light = two_tidings.light()
        if raining then return light < clear * RAIN_DIMS end
        return light > clear * CLEAR
    end, frames or 1200)
    display.keep(("two_tidings_%s_%s"):format(raining and "rain" or "clear", together.me))
end

-- ---- A member whose nerve has broken

-- How many pixels of the area map's picture are of the pure yellow that marks a member whose morale has failed, where
-- a member's dot is otherwise green, a neighbour's pale blue and a foe's red. The lamps' glow on the ground is of a
-- darker yellow, and more of it shows as the party explores.
local function isAlarm(red, green, blue) return red >= 250 and green >= 250 and blue <= 20 end
local DOT = 12 -- pixels: the least of a dot, which is some thirty

function two_tidings.yellowOnTheMap()
    local x, y, width, height = Zorbelin_GetAreaScreen("AREA_MAP_TARGET")
    return display.count({x = x, y = y, width = width, height = height}, isAlarm)
end

-- On the open area map: until a member's dot has turned yellow, or, once it should not be, until it is yellow no
-- more, in as many frames as the change may take. `ground` is the yellow that the picture had of its own before.
function two_tidings.seeNerve(ground, broken, frames)
    play.waitFor(broken and "a yellow dot on the map" or "the map's yellow dot to go", function()
        local yellow = two_tidings.yellowOnTheMap() - ground
        if broken then return yellow >= DOT end
        return yellow < DOT / 4
    end, frames)
    display.keep(("two_tidings_%s_%s"):format(broken and "broken" or "steady", together.me))
end

return two_tidings
