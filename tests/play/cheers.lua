-- The singing ale and the flask from over the sea, drunk from the thief's pack by clicks. Nothing comes of the ale at
-- first; then, while it lasts, he bursts into song every twenty seconds to a minute, over his head and in the log,
-- and once it has worn off he sings no more. The flask's draught is of a magic the engine does not know, and the log
-- says so.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local SONG = "Hey nonny, hey!"
local UNKNOWN = "Effect: 359 unimplemented in ODDFLSK"
local SECOND = 15 -- game ticks
local SONG_SECONDS = 150
local SOONEST, LATEST = 20, 59 -- seconds from one line to the next

local function sung() return log.linesWith(SONG) end
local function now() return timer:GetCurrentTime() end

quest.begin()
member.useFromPack(THIEF, "POTSONG")
local drunk = now()
play.frames(30)
play.equal(sung(), 0, "lines sung at once")

-- Two lines, each within its minute of the one before.
local last = drunk
for line = 1, 2 do
    play.waitFor("line " .. line .. " of the song", function()
        play.frames(5)
        return sung() >= line
    end, (LATEST + 2) * SECOND)
    local gap = (now() - last) / SECOND
    play.check(gap >= SOONEST - 1 and gap <= LATEST + 1, ("line %d came after %.0f seconds"):format(line, gap))
    last = now()
    if line == 1 then
        Zorbelin_LookAtObjectInWorld("thief")
        display.keep("cheers_song")
    end
end

-- Once the ale has worn off, the line that was waiting only goes when it is due, and none follows it.
play.waitFor("the ale to wear off", function()
    play.frames(15)
    return now() > drunk + (SONG_SECONDS + 1) * SECOND
end, (SONG_SECONDS + 2) * SECOND)
local lines = sung()
play.frames((LATEST + 2) * SECOND)
play.equal(sung(), lines, "lines sung after the ale wore off")

member.useFromPack(THIEF, "ODDFLSK")
play.waitFor("the word on the flask", function()
    play.frames(5)
    return log.said(UNKNOWN)
end, 60)
display.keep("cheers_flask")
play.quit()
