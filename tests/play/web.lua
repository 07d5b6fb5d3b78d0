-- The flask of spider's silk, from the conjurer's barrel by the inn, drunk by the fighter by clicks: caught in its web,
-- he does not walk out onto the grass where the player sends him, in far more time than the walk takes, until its
-- half minute is over; then, sent again, he walks there.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann" -- the portrait slot, and his name
local SECOND = 15 -- game ticks
local CAUGHT = 30 * SECOND
local BY_THE_BARREL = {x = 540, y = 414} -- where he stands to take from it
local ON_THE_GRASS = {x = 700, y = 470} -- some paces from the barrel
local WALK = 200 -- frames: more than twice the time the walk takes
local PATIENCE = 2000 -- frames

local function now() return timer:GetCurrentTime() end

local function sendOut()
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(2)
    play.choose(FIGHTER)
    play.clickGround(ON_THE_GRASS)
end

quest.begin()
barrel.fetch(FIGHTER, "POTSILK", "the flask of spider's silk")
play.check(play.whereNear(FIGHTER_NAME, BY_THE_BARREL, 2), "the fighter by the barrel")

member.useFromPack(FIGHTER, "POTSILK")
local caught = now()
sendOut()
play.frames(WALK)
play.check(now() - caught < CAUGHT, "the web let him go before he was looked for")
play.check(play.whereNear(FIGHTER_NAME, BY_THE_BARREL, 2), "the fighter walked away from the barrel in the web")

play.waitFor("the web to let him go", function() return now() - caught > CAUGHT + SECOND end, PATIENCE)
sendOut()
play.waitFor("the fighter on the grass", function()
    play.frames(10)
    return play.whereNear(FIGHTER_NAME, ON_THE_GRASS, 1)
end, PATIENCE / 10)
play.quit()
