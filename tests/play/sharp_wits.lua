-- The draught of the sharp wits, from the conjurer's barrel by the inn, drunk by the mage by clicks, and her spark
-- darts cast at the fighter's portrait before and after, the log telling each dart that hits him. At her second level
-- she casts two darts, each of one to four and one, and the log tells each as it was dealt; with the draught she
-- casts as if at her third, three darts, and the log tells of each that it harmed him more than it was dealt, by as
-- much again as was dealt, less what the game's difficulty spares a member of the party.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE = 0, 1 -- the portrait slots
local MAGE_NAME = "Isolde"
local DARTS = "Spark Darts"
local HIT = "Brann: Hit by " .. MAGE_NAME .. " for "
local PATIENCE = 600 -- frames: a cast, with its chant and the darts' flight
local SETTLE = 60 -- frames once the last dart may have landed
local DART_LEAST, DART_MOST = 2, 5

-- Each dart that hit the fighter since the log had `before` such lines: what it was dealt, and what more it harmed.
local function dartsSince(before)
    local darts, index = {}, 0
    for line in log.text():gmatch("[^\n]+") do
        if line:find(HIT, 1, true) and not line:find("^log:") then
            index = index + 1
            if index > before then
                local harmed = tonumber(line:match("for (%d+)"))
                local more = tonumber(line:match(", (%d+) more than dealt")) or 0
                darts[#darts + 1] = {dealt = harmed - more, more = more}
            end
        end
    end
    return darts
end

local function hits() return log.linesWith(HIT) end

local function cast(expected)
    local before = hits()
    member.castAtPortrait(MAGE, DARTS, FIGHTER)
    play.waitFor("the darts", function() return hits() >= before + expected end, PATIENCE)
    play.frames(SETTLE)
    return dartsSince(before)
end

quest.begin()
local plain = cast(2)
play.equal(#plain, 2, "her darts at her own level")
for index, dart in ipairs(plain) do
    play.equal(dart.more, 0, "what more her dart " .. index .. " harmed than it was dealt")
end

barrel.drink(MAGE, "POTWITS", "the draught of the sharp wits")
local sharp = cast(3)
play.equal(#sharp, 3, "her darts with the sharp wits")
for index, dart in ipairs(sharp) do
    local at = ("her dart %d with the sharp wits, dealt %d and %d more"):format(index, dart.dealt, dart.more)
    play.check(dart.dealt >= DART_LEAST and dart.dealt <= DART_MOST, at)
    play.check(dart.more > 0 and dart.more <= dart.dealt, at)
end
play.quit()
