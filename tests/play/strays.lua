-- The wand of strays, by clicks, in the village. The thief takes it from the conjurer's barrel, readies it and points
-- it at the green south of the well: a hare or a fox stands there at once, a charge is gone, and the pointer names
-- it. It stays there until, a minute later, it has gone again.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local play = require "play"
local quest = require "quest"
local wand = require "wand_of_strays"

local THE_GREEN = wand.THE_GREEN
local LOOK_AGAIN = 300 -- frames between looks for the beast once it is called
local LOOKS = 12 -- of them: over the minute that it stays, with the looks about the spot between them
-- Game ticks: its minute, less what one look about the spot and the wait between looks may miss of it.
local STAYS_AT_LEAST = 30 * 15

-- The beast that the pointer finds about the spot, if any.
local function strayAbout(point) return select(2, wand.strayAbout(point)) end

quest.begin()
wand.ready()
play.check(not strayAbout(THE_GREEN), "a beast stands on the green before the wand is pointed")

wand.call()
local called = timer:GetCurrentTime()
local stray = play.check(strayAbout(THE_GREEN), "no beast stands on the green once the wand is pointed")
display.keep("strays_called")

play.waitFor("the " .. stray .. " to go", function()
    play.frames(LOOK_AGAIN)
    return not strayAbout(THE_GREEN)
end, LOOKS)
local stayed = timer:GetCurrentTime() - called
play.check(stayed >= STAYS_AT_LEAST, "the " .. stray .. " went after " .. stayed .. " ticks")
play.quit()
