-- The draughts of the ember, the lantern and the flicker, from the conjurer's barrel by the inn, drunk by the thief by
-- clicks, and seen on his figure. The ember makes him redder and the lantern bluer, each for its twenty seconds, and
-- then he has his own colours again; the flicker's red comes and goes while its glow beats over him, and is gone
-- once it is over. No rain darkens the village while his colours are told.
-- display
-- start: --set "Game Options" "Weather" 0

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local SECOND = 15 -- game ticks
local SHINING = 20 * SECOND
local LOOK_AGAIN = 15 -- frames between two looks at him
local PATIENCE = 300 -- looks: far more than twenty seconds
local BEATS = 120 -- looks at the flicker, a frame apart

local function colours() return member.redAndBlue("thief") end
local function now() return timer:GetCurrentTime() end

-- Drinks the draught and waits for the colour it brings; then for the figure to be as it was once it is over.
local function shine(res, what, brought, name)
    local red, blue = colours()
    member.useFromPack(THIEF, res)
    local drunk = now()
    play.waitFor(what .. " on his figure", function()
        play.frames(3)
        return brought(red, blue, colours())
    end, 60)
    display.keep(name)
    play.waitFor("the thief's own colours after " .. what, function()
        play.frames(LOOK_AGAIN)
        local nowRed, nowBlue = colours()
        return math.abs(nowRed - red) * 10 < red and math.abs(nowBlue - blue) * 10 < blue + 100
    end, PATIENCE)
    play.check(now() - drunk >= SHINING - SECOND, what .. " was gone before its twenty seconds")
end

quest.begin()
barrel.open(THIEF)
barrel.take("POTEMBR", "the draught of the ember")
barrel.take("POTLANT", "the draught of the lantern")
barrel.close()

shine("POTEMBR", "the ember's glow", function(red, _, nowRed) return nowRed * 2 > red * 3 end, "glows_ember")
shine("POTLANT", "the lantern's light", function(_, blue, _, nowBlue) return nowBlue * 2 > blue * 3 end,
      "glows_lantern")

-- His pack has room for it once the two flasks are gone.
barrel.fetch(THIEF, "POTFLIC", "the draught of the flicker")
local red = colours()
member.useFromPack(THIEF, "POTFLIC")
local flickered = now()
local least, most = math.huge, 0
for _ = 1, BEATS do
    play.frames(1)
    local nowRed = colours()
    least, most = math.min(least, nowRed), math.max(most, nowRed)
end
play.check(most * 2 > red * 3, ("the flicker's red came to %d, from %d"):format(most, red))
play.check(least * 4 < most * 3, ("the flicker's red stayed between %d and %d"):format(least, most))
-- Once it is over his red is his own again, and stays so from look to look.
play.waitFor("the flicker's twenty seconds", function()
    play.frames(LOOK_AGAIN)
    return now() - flickered > SHINING + SECOND
end, PATIENCE)
for _ = 1, 3 do
    local nowRed = colours()
    play.check(math.abs(nowRed - red) * 10 < red, ("his red once the flicker is over is %d, from %d"):format(nowRed, red))
    play.frames(LOOK_AGAIN)
end
play.quit()
