-- The draught of the marsh lights, from the conjurer's barrel by the inn, drunk by the fighter by clicks: green-gold
-- rings of light kindle about him, far more of that light than the grass shows, and once their ten seconds are over they are gone.
-- display

local barrel = require "barrel"
local display = require "display"
local glow = require "glow"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local SECOND = 15 -- game ticks
local LIGHTS = 10 * SECOND
local PATIENCE = 200 -- looks, half a second apart

local function now() return timer:GetCurrentTime() end

quest.begin()
barrel.fetch(FIGHTER, "POTMRSL", "the draught of the marsh lights")
local before = glow.litAbout(FIGHTER)
member.useFromPack(FIGHTER, "POTMRSL")
local drunk = now()
play.waitFor("the marsh lights about the fighter", function()
    play.frames(3)
    return glow.litAbout(FIGHTER) > before + glow.LIT
end, 60)
display.keep("marsh_lights")
play.waitFor("the marsh lights to go out", function()
    play.frames(glow.PROBE)
    return glow.litAbout(FIGHTER) < before + glow.UNLIT
end, PATIENCE)
play.check(now() - drunk >= LIGHTS - SECOND, "the marsh lights went out before ten seconds")
play.quit()
