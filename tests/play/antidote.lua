-- The viper's venom, and what slows and cures it, by clicks, in the village. The fighter takes the three flasks from
-- the conjurer's barrel by the inn and drinks the venom: the hit points under his portrait fall, one every second. He
-- drinks the draught of the sluggish blood, and they fall one every three seconds. He drinks the antidote, and they
-- fall no more, though the venom had most of its minute still to run.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local SECOND = 15 -- game ticks
local SLUGGISH_BY = 3
local SLACK = 3 -- ticks either way of a period: the portrait shows a loss within a few frames
local CURED_WATCH = 4 * SLUGGISH_BY * SECOND -- game ticks without a loss, once cured
local PATIENCE = 4000 -- frames: far more than any of these waits takes

local function hitPoints() return (play.hitPoints(FIGHTER)) end
local function now() return timer:GetCurrentTime() end

-- The game time at which the hit points under his portrait next fall below `than`.
local function nextLoss(than)
    play.waitFor("the venom to take a hit point", function() return hitPoints() < than end, PATIENCE)
    return now()
end

-- The time between two losses, once the venom's pace has set in.
local function pace()
    nextLoss(hitPoints())
    local first = nextLoss(hitPoints())
    return nextLoss(hitPoints()) - first
end

quest.begin()
local well, most = play.hitPoints(FIGHTER)
play.equal(well, most, "the fighter's hit points before the venom")
barrel.open(FIGHTER)
barrel.take("POTVIPR", "the viper's venom")
barrel.take("POTSLGB", "the draught of the sluggish blood")
barrel.take("POTANTI", "the antidote")
barrel.close()

member.useFromPack(FIGHTER, "POTVIPR")
local between = pace()
play.check(math.abs(between - SECOND) <= SLACK, ("the venom's losses came %d ticks apart"):format(between))
display.keep("venom_taken")

member.useFromPack(FIGHTER, "POTSLGB")
between = pace()
play.check(math.abs(between - SLUGGISH_BY * SECOND) <= SLACK,
    ("the slowed venom's losses came %d ticks apart"):format(between))

member.useFromPack(FIGHTER, "POTANTI")
local cured, curedAt = hitPoints(), now()
play.check(cured > 0, "the fighter did not live to be cured")
play.waitFor("the watch over the cured fighter", function() return now() - curedAt >= CURED_WATCH end, PATIENCE)
play.equal(hitPoints(), cured, "the fighter's hit points once cured")
display.keep("venom_cured")
play.quit()
