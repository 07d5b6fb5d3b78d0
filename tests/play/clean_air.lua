-- The draught of clean air, by clicks, in the village. The fighter takes it from the conjurer's barrel; the mage casts
-- the choking fog on the green south-east of the well, and a pale cloud hangs there; the fighter drinks the draught,
-- and the cloud is gone at once, long before its time.
-- display

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE = 0, 1 -- the portrait slots
local SECOND = 15 -- game ticks
local FOG_LASTS = 10 * SECOND -- far less than the fog's own time
local THE_GREEN = {x = 760, y = 700} -- open ground south-east of the well
local SPELLS, FOG = "Cast a Spell", "Choking Fog"
local PATCH = 60 -- screen pixels to either side of the green's point
local CLOUDY = 25 -- of each hundred pixels of the patch

local function now() return timer:GetCurrentTime() end

-- The screen's patch about the green, with the view on the mage.
local function green()
    Zorbelin_LookAtObjectInWorld("mage")
    play.frames(3)
    Zorbelin_HoverMouseOver(THE_GREEN.x, THE_GREEN.y)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return display.rows(x - PATCH, y - PATCH, 2 * PATCH, 2 * PATCH)
end
local function cloudiness(before, after)
    return math.floor(display.changedPixels(before, after, 60) * 100 / (4 * PATCH * PATCH))
end

quest.begin()
barrel.fetch(FIGHTER, "POTCLAR", "the draught of clean air")
local clear = green()

play.choose(MAGE)
menus.click(play.actionBarButton(SPELLS))
play.frames(3)
menus.click(play.actionBarButton(FOG))
play.frames(3)
play.clickGround(THE_GREEN)
play.waitFor("the fog on the green", function()
    play.frames(5)
    return cloudiness(clear, green()) > CLOUDY
end, 200)
local fogged = now()
display.keep("clean_air_fog")

member.useFromPack(FIGHTER, "POTCLAR")
play.waitFor("the fog to blow away", function()
    play.frames(3)
    return cloudiness(clear, green()) < CLOUDY / 5
end, 60)
play.check(now() - fogged < FOG_LASTS, "the fog went only after " .. (now() - fogged) .. " ticks")
display.keep("clean_air_clear")
play.quit()
