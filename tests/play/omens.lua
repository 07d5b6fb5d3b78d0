-- The draughts of omens, from the conjurer's barrel by the inn, drunk by the fighter by clicks. The draught of thunder
-- flashes white over the whole view and shakes it for two seconds, and then the view stands where it stood. The
-- draught of the blood moon turns the whole view red and back, and red again, for ten seconds, and then it is as it
-- was.
-- display

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local SECOND = 15 -- game ticks
local VIEW = {x = 40, y = 40, width = 820, height = 600} -- the village, clear of the portraits and the action bar
local STILL = {x = 180, y = 70, width = 160, height = 60} -- the inn's roof, with the view on the fighter
local FLASHED = 700 -- of the brightest, 765, for a pixel of the view on average
local SHAKEN = 500 -- pixels of the roof moved
local STILLED = 20 -- pixels of the roof that may differ from how it stood before, once it is still again
local REDDER, PALE = 1.5, 1.05 -- the view's red against its green, under the blood moon against before
local SHAKE_TICKS = 2 * SECOND
local BLOOD_MOON_TICKS = 10 * SECOND
local PATIENCE = 2000 -- frames: far more than these waits take

local function brightness()
    local sum, count = display.light(VIEW, 8)
    return sum / count
end

local function redness()
    local red, green = 0, 0
    for _, row in ipairs(display.rows(VIEW.x, VIEW.y, VIEW.width, VIEW.height)) do
        for at = 1, #row - 3, 32 do
            green, red = green + row:byte(at + 1), red + row:byte(at + 2)
        end
    end
    return red / green
end

local function roof() return display.rows(STILL.x, STILL.y, STILL.width, STILL.height) end

local function now() return timer:GetCurrentTime() end

quest.begin()
barrel.fetch(FIGHTER, "POTTHND", "the draught of thunder")
barrel.fetch(FIGHTER, "POTBLDM", "the draught of the blood moon")
Zorbelin_LookAtObjectInWorld("fighter")
play.frames(10)
local stood, dim, red = roof(), brightness(), redness()
play.check(dim < FLASHED, ("the view is %d bright before the thunder"):format(dim))

-- ---- Thunder
local brightest, mostMoved = 0, 0
play.everyFrame = function()
    brightest = math.max(brightest, brightness())
    mostMoved = math.max(mostMoved, display.changedPixels(stood, roof(), 60))
end
member.useFromPack(FIGHTER, "POTTHND")
local drunk = now()
play.waitFor("the shaking to end", function() return now() - drunk > SHAKE_TICKS + SECOND end, PATIENCE)
play.everyFrame = nil
play.check(brightest >= FLASHED, ("the view was at most %d bright in the thunder"):format(brightest))
play.check(mostMoved >= SHAKEN, ("at most %d pixels of the roof moved in the thunder"):format(mostMoved))
local moved = display.changedPixels(stood, roof(), 60)
play.check(moved <= STILLED, ("%d pixels of the roof are not where they stood once the thunder is over"):format(moved))
display.keep("omens_after_thunder")

-- ---- The blood moon
member.useFromPack(FIGHTER, "POTBLDM")
drunk = now()
local reddest = 0
while now() - drunk < BLOOD_MOON_TICKS do
    play.frames(5)
    local seen = redness()
    if seen >= red * REDDER and reddest < red * REDDER then display.keep("omens_blood_moon") end
    reddest = math.max(reddest, seen)
end
play.check(reddest >= red * REDDER, ("the view's red was at most %.2f times as much in the blood moon"):format(reddest / red))
play.waitFor("the blood moon to set", function()
    return now() - drunk > BLOOD_MOON_TICKS + SECOND and redness() < red * PALE
end, PATIENCE)
local waned = now()
play.waitFor("the blood moon to stay set", function() return now() - waned > 2 * SECOND end, PATIENCE)
play.check(redness() < red * PALE, "the blood moon rose again")
play.quit()
