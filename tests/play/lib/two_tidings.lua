-- For the play test of news that one machine of a session gives the other: a line said over a member's head, a rest
-- refused while the area forbids saving and given once it allows it, and a member's clothes changed on the record.

local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local together = require "together"

local two_tidings = {}

two_tidings.WORDS = "Make a little room on the bench for me, mother." -- a player's line of Orla's talk
two_tidings.NEWS_FRAMES = 60 -- for a script line's news to reach the other machine, with room to spare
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

return two_tidings
