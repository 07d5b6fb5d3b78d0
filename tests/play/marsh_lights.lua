-- The draught of the marsh lights, from the conjurer's barrel by the inn, drunk by the fighter by clicks: green-gold
-- rings of light kindle about him, far more of that light than the grass shows, and once their ten seconds are over they
-- are gone. A quick save while they burn keeps the ring that rides on him as a ward, as the picture it is.
-- display

local barrel = require "barrel"
local display = require "display"
local glow = require "glow"
local member = require "member"
local play = require "play"
local quest = require "quest"
local saved = require "saved_game"

local FIGHTER = 0 -- the portrait slot
local SECOND = 15 -- game ticks
local LIGHTS = 10 * SECOND
local PATIENCE = 200 -- looks, half a second apart
local RING = "GLOWAURA"
local ATTACHED_PICTURE = 368 -- the opcode that attaches a picture to a creature, as a save keeps one
local PERMANENT = 1 -- the timing of the effect that a save writes for a picture still attached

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

local game = play.check(play.read(saved.quick() .. "/TAVOSH.GAM"), "no game file in the quick save")
local kept = 0
for _, effect in ipairs(saved.effects(game)) do
    if effect.opcode == ATTACHED_PICTURE and effect.timing == PERMANENT and effect.resource == RING then
        kept = kept + 1
    end
end
play.equal(kept, 1, "the rings that the quick save keeps as pictures attached to the fighter")
play.waitFor("the marsh lights to go out", function()
    play.frames(glow.PROBE)
    return glow.litAbout(FIGHTER) < before + glow.UNLIT
end, PATIENCE)
play.check(now() - drunk >= LIGHTS - SECOND, "the marsh lights went out before ten seconds")
play.quit()
