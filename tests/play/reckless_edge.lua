-- The draughts of the unsteady hand and of the reckless edge, in the cellar's fight, by clicks, with the rolls spelt
-- out in the log. In the village the fighter takes both from the conjurer's barrel; at the vermin's hole he drinks the
-- unsteady hand and is sent at a rat: while it lasts each of his blows, unless he rolls a twenty, is a critical miss,
-- and the log cries out a slip of his blade over him for each. Then he drinks the reckless edge and fights on till
-- both rats fall: each of his blows is a critical hit, each cries out a telling blow over the rat he struck, and his
-- sword's die rolls its highest, eight, every time.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local barrel = require "barrel"
local cellar = require "cellar"
local log = require "log"
local member = require "member"
local play = require "play"

local FIGHTER, FIGHTER_NAME = 0, "Brann" -- the portrait slot
local SECOND = 15 -- game ticks
local UNSTEADY, RECKLESS = 12 * SECOND, 120 * SECOND
local BEST_ROLL = 20
local SWORD_HIGHEST = 8
local CRITICAL_HIT, CRITICAL_MISS = FIGHTER_NAME .. ": Critical hit!", FIGHTER_NAME .. ": Critical miss!"
local TELLING_BLOW = FIGHTER_NAME .. ":  A telling blow! : Giant rat"
local SLIP = FIGHTER_NAME .. ":  The blade slips! : " .. FIGHTER_NAME
local PATIENCE = 1800 -- frames

local function now() return timer:GetCurrentTime() end

-- Gathers, each frame, the log's lines that come while the draught drunk at `since` surely lasts; the function it
-- returns stops and gives them.
local function gatherWhile(since, lasting)
    local seen = select(2, log.text():gsub("\n", "\n"))
    local lines = {}
    play.everyFrame = function()
        local index = 0
        for line in log.text():gmatch("([^\n]*)\n") do
            index = index + 1
            if index > seen then
                seen = index
                if now() < since + lasting - SECOND then lines[#lines + 1] = line end
            end
        end
    end
    return function()
        play.everyFrame = nil
        return lines
    end
end

-- His blows among the lines: the roll to hit, and whether a critical hit or miss came with it; his rolls of harm; and
-- how often each of the two spells cried out.
local function blowsIn(lines)
    local found = {blows = {}, harm = {}, telling = 0, slips = 0}
    local critical
    for _, line in ipairs(lines) do
        if line == CRITICAL_HIT then critical = "hit" end
        if line == CRITICAL_MISS then critical = "miss" end
        if line == TELLING_BLOW then found.telling = found.telling + 1 end
        if line == SLIP then found.slips = found.slips + 1 end
        local roll = line:find(FIGHTER_NAME .. ": Roll:", 1, true) and tonumber(line:match("^[^:]*: Roll:(%d+)"))
        if roll and line:find("+Right:", 1, true) then
            found.blows[#found.blows + 1] = {roll = roll, critical = critical}
            critical = nil
        elseif roll and line:find("+DamageMod:", 1, true) then
            found.harm[#found.harm + 1] = roll
        end
    end
    return found
end

cellar.intoTheLair(function()
    barrel.open(FIGHTER)
    barrel.take("POTUNST", "the draught of the unsteady hand")
    barrel.take("POTEDGE", "the draught of the reckless edge")
    barrel.close()
end)

-- ---- The unsteady hand
member.useFromPack(FIGHTER, "POTUNST")
local unsteadied = now()
local gathered = gatherWhile(unsteadied, UNSTEADY)
play.choose(FIGHTER)
cellar.atAStandingRat()
play.waitFor("the unsteady hand to pass", function() return now() > unsteadied + UNSTEADY end, PATIENCE)
local unsteady = blowsIn(gathered())
local misses = 0
for index, blow in ipairs(unsteady.blows) do
    if blow.roll < BEST_ROLL then
        play.equal(blow.critical, "miss", "his blow " .. index .. " with the unsteady hand, a roll of " .. blow.roll)
        misses = misses + 1
    end
end
play.check(misses > 0, "the fighter missed no blow with the unsteady hand")
play.equal(unsteady.slips, misses, "the slips of his blade cried out")

-- ---- The reckless edge
member.useFromPack(FIGHTER, "POTEDGE")
gathered = gatherWhile(now(), RECKLESS)
cellar.fightTheRats(FIGHTER, FIGHTER_NAME, "Right")
local edge = blowsIn(gathered())
play.check(#edge.blows > 0, "the fighter struck no blow with the reckless edge")
for index, blow in ipairs(edge.blows) do
    play.equal(blow.critical, "hit", "his blow " .. index .. " with the reckless edge, a roll of " .. blow.roll)
end
play.equal(edge.telling, #edge.blows, "the telling blows cried out")
play.equal(#edge.harm, #edge.blows, "his rolls of harm")
for index, harm in ipairs(edge.harm) do
    play.equal(harm, SWORD_HIGHEST, "his sword's roll of harm " .. index .. " with the reckless edge")
end
play.quit()
