-- The wand of strays, by clicks, in the village. The thief takes it from the conjurer's barrel, readies it and points
-- it at the green south of the well: a hare or a fox stands there at once, a charge is gone, and the pointer names
-- it. It stays there until, a minute later, it has gone again.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local WAND, WAND_RES = "Wand of strays", "STRYWND"
local QUICK_SLOT = "personal2" -- his third quick slot
local STRAYS = {Hare = true, Fox = true}
local THE_GREEN = {x = 760, y = 700} -- open ground south-east of the well
local REACH = 2 -- of the pointer's looks about the spot
local CALLING = 120 -- frames: his walk into the wand's reach of the spot, and the call
local LOOK_AGAIN = 300 -- frames between looks for the beast once it is called
local LOOKS = 12 -- of them: over the minute that it stays, with the looks about the spot between them
-- Game ticks: its minute, less what one look about the spot and the wait between looks may miss of it.
local STAYS_AT_LEAST = 30 * 15

-- The beast that the pointer finds about the spot, if any.
local function strayAbout(point)
    for dy = -24 * REACH, 24 * REACH, 12 do
        for dx = -32 * REACH, 32 * REACH, 16 do
            local name = play.whoIsAt({x = point.x + dx, y = point.y + dy})
            if STRAYS[name] then return name end
        end
    end
end

local function charges() return member.charges(THIEF, QUICK_SLOT, "the wand in the thief's quick slot") end

quest.begin()
barrel.open(THIEF)
barrel.take(WAND_RES, "the wand of strays")
barrel.close()
Zorbelin_LookAtObjectInWorld("fighter")
play.frames(5)
member.readyFromPack(THIEF, QUICK_SLOT, WAND_RES, "the wand of strays", "BASILSK", "the basilisk's eyes")
play.check(not strayAbout(THE_GREEN), "a beast stands on the green before the wand is pointed")

member.useAt(THIEF, WAND, function() play.clickGround(THE_GREEN) end, charges, CALLING)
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
