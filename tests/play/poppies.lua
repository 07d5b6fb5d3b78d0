-- The poppy bed south-west of the fire, by clicks: the fighter walks into it and stirs its pollen, which the bed casts
-- at its own middle. The pollen is a mage's spell whose sleep the engine times by its caster's level, whatever its file
-- says: cast by the bed, at the first level, it lasts ten seconds and not the file's minute. The player keeps ordering
-- the fighter out, and he goes once he wakes.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER, NAME = 0, "Brann"
local BED = {x = 360, y = 820}
local OUT = {x = 460, y = 720} -- open grass north-east of the bed
local STIRRED = "The poppies shed a cloud of pollen."
local LANDS = 240 -- frames: he stands in the bed until the pollen has surely reached him
local ASLEEP_AT_LEAST = 60 -- frames more: short of the ten seconds from its landing, and time enough to walk out
-- Ten seconds are 300 frames; with his walk out and the looks for him, he is out well within twice that, and a sleep
-- of the file's minute (1800 frames) would keep him far longer.
local OUT_WITHIN = 900

-- Whether he stands where a click on OUT has sent him: about the point, a step or two aside where the grass is free.
local function out()
    for dy = 0, 12, 12 do
        for dx = -32, 32, 16 do
            if play.whoIsAt({x = OUT.x + dx, y = OUT.y + dy}) == NAME then return true end
        end
    end
    return false
end

-- The player's order out, once more: his portrait, and a click on the grass.
local function orderOut(frames)
    play.choose(FIGHTER)
    play.clickGround(OUT)
    play.frames(frames)
end

quest.begin()
play.choose(FIGHTER)
Zorbelin_LookAtObjectInWorld("fighter")
play.frames(3)
play.clickGround(BED)
play.waitFor("the pollen", function() return villagers.said(STIRRED) end, 900)
play.frames(LANDS)

-- Asleep: an order out goes unheeded.
orderOut(ASLEEP_AT_LEAST)
play.check(not out(), "the fighter walked out of the poppies while the pollen held him")

-- Awake within the spell's ten seconds, he heeds the next order.
local waited = LANDS + ASLEEP_AT_LEAST
while not out() do
    play.check(waited < OUT_WITHIN, "the fighter still sleeps " .. waited .. " frames after the pollen")
    orderOut(30)
    waited = waited + 100
end
play.quit()
