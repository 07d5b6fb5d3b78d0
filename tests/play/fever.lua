-- The marsh fever and its mending, by clicks, in the village. The thief takes the flask of marsh water from the
-- conjurer's barrel by the inn and drinks it: the hit points under his portrait fall, one every two seconds. He takes
-- the draught of the physician and drinks it, and they fall no more, though the fever had most of its minute still to
-- run. Then the draught of mending brings him back to his most, a hit point a second. Last a script hands him the
-- flask of the ague: six seconds after he drinks it a fit of shivers shakes him, as the log says, and hurts him.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local SECOND = 15 -- game ticks
local FEVER_PERIOD = 2 * SECOND
local SLACK = 3 -- ticks either way of a period: the portrait shows a loss within a few frames
local CURED_WATCH = 5 * FEVER_PERIOD -- game ticks without a loss, once cured
local PATIENCE = 4000 -- frames: far more than any of these waits takes
local AGUE, SHIVERS = "RU4AGUE", "Shivers!"
local AGUE_BOUT = 6 * SECOND

local function hitPoints() return (play.hitPoints(THIEF)) end
local function now() return timer:GetCurrentTime() end

-- The game time at which the hit points under his portrait next fall below `than`.
local function nextLoss(than)
    play.waitFor("the fever to take a hit point", function() return hitPoints() < than end, PATIENCE)
    return now()
end

local function takeAndDrink(res, what)
    barrel.open(THIEF)
    barrel.take(res, what)
    barrel.close()
    member.useFromPack(THIEF, res)
end

quest.begin()
local well, most = play.hitPoints(THIEF)
play.equal(well, most, "the thief's hit points before the fever")

takeAndDrink("POTMRSH", "the flask of marsh water")
-- Its rhythm, once it has set in: a hit point every two seconds, no sooner and no later. The first two may come a
-- second apart: the fever counts its two seconds from the moment it was drunk, and counts them so afresh whenever his
-- statistics are worked out again, as every loss has them be, while the seconds themselves come on a beat of the game's
-- own. The first loss then falls on the second beat after drinking, and the count that it brings finds one second of
-- the next two already gone.
nextLoss(well)
local second = nextLoss(hitPoints())
local third = nextLoss(hitPoints())
local between = third - second
play.check(math.abs(between - FEVER_PERIOD) <= SLACK, ("the fever's losses came %d ticks apart"):format(between))
display.keep("fever_taken")

takeAndDrink("POTPHYS", "the draught of the physician")
local cured, curedAt = hitPoints(), now()
play.check(cured > 0, "the thief did not live to be cured")
play.waitFor("the watch over the cured thief", function() return now() - curedAt >= CURED_WATCH end, PATIENCE)
play.equal(hitPoints(), cured, "the thief's hit points once cured")

takeAndDrink("POTMEND", "the draught of mending")
-- Its rhythm, watched once his pack is shut: the first hit points may come before that.
local rises, shown = {}, hitPoints()
play.everyFrame = function()
    local seen = hitPoints()
    if seen > shown then rises[#rises + 1] = now() end
    shown = seen
end
play.waitFor("the mending to heal him", function() return hitPoints() == most end, PATIENCE)
play.everyFrame = nil
play.check(#rises >= 2, ("the mending was seen to heal only %d times"):format(#rises))
for index = 2, #rises do
    local between = rises[index] - rises[index - 1]
    play.check(math.abs(between - SECOND) <= SLACK, ("the mending's hit points came %d ticks apart"):format(between))
end
local mendedAt = now()
play.waitFor("two seconds more", function() return now() - mendedAt >= 2 * SECOND end, PATIENCE)
play.equal(play.hitPoints(THIEF), most, "the mended thief's hit points, which stop at his most")
display.keep("fever_mended")

member.given(THIEF, AGUE, "the flask of the ague")
play.check(not log.said(SHIVERS), "the log tells of shivers before the ague")
member.useFromPack(THIEF, AGUE)
local drunkAt = now()
play.waitFor("the shivers", function() return log.said(SHIVERS) end, PATIENCE)
local shaken = now() - drunkAt
play.check(shaken >= AGUE_BOUT - 2 * SECOND, ("the shivers came %d ticks after the ague"):format(shaken))
play.waitFor("the bout's harm", function() return hitPoints() < most end, PATIENCE)
play.quit()
