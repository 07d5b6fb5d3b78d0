-- The draught of the sharp wits, from the conjurer's barrel by the inn, drunk by the mage by clicks, and her spark
-- darts cast at the fighter's portrait before and after, the log telling each dart that hits him. At her second level
-- she casts two darts, each of one to four and one, and the log tells each as it was dealt; with the draught she
-- casts as if at her third, three darts, and the log tells of each that it harmed him more than it was dealt, by as
-- much again as was dealt, less what the game's difficulty spares a member of the party; and with the draught of the
-- heavy tongue as well her darts come most of a round later after the click. Then she drinks the draught
-- of the fleeting spells and casts her ember ward at him: his record shows its ward against fire, and a minute on,
-- half the ward's two minutes, it is gone.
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
-- The darts take a tenth of a round to cast, and nine tenths with the heavy tongue, eighty ticks more; where in her
-- round the click finds her moves the start by some ticks either way.
local SLOWER = 40
local FIGHTER_NAME = "Brann"
local WARD, FIRE_WARDED = "Ember Ward", "Fire: 50"
local SECOND = 15 -- game ticks
local WARD_LASTS = 120 * SECOND
local FLEETING_WARD = WARD_LASTS / 2
local LOOK_AGAIN = 30 -- frames between two looks at his record
local WARD_PATIENCE = 400 -- looks: more than the ward's two minutes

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

-- Her darts at the fighter, and the game ticks from the click on his portrait to the first dart that hits him.
local function cast(expected)
    local before = hits()
    local cast = timer:GetCurrentTime()
    local first
    play.everyFrame = function()
        if not first and hits() > before then first = timer:GetCurrentTime() end
    end
    member.castAtPortrait(MAGE, DARTS, FIGHTER)
    play.waitFor("the darts", function() return hits() >= before + expected end, PATIENCE)
    play.everyFrame = nil
    play.frames(SETTLE)
    return dartsSince(before), first - cast
end

quest.begin()
local plain, plainTicks = cast(2)
play.equal(#plain, 2, "her darts at her own level")
for index, dart in ipairs(plain) do
    play.equal(dart.more, 0, "what more her dart " .. index .. " harmed than it was dealt")
end

barrel.drink(MAGE, "POTSHRP", "the draught of the sharp wits")
barrel.drink(MAGE, "POTSLOW", "the draught of the heavy tongue")
local sharp, slowTicks = cast(3)
play.check(slowTicks >= plainTicks + SLOWER, ("her darts took %d ticks to come with the heavy tongue, %d without"):format(
    slowTicks, plainTicks))
play.equal(#sharp, 3, "her darts with the sharp wits")
for index, dart in ipairs(sharp) do
    local at = ("her dart %d with the sharp wits, dealt %d and %d more"):format(index, dart.dealt, dart.more)
    play.check(dart.dealt >= DART_LEAST and dart.dealt <= DART_MOST, at)
    play.check(dart.more > 0 and dart.more <= dart.dealt, at)
end

-- ---- The fleeting spells
local function fireWard()
    return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record)
        return record.proficiencies.resistances:find(FIRE_WARDED, 1, true) ~= nil
    end)
end
barrel.drink(MAGE, "POTFLEE", "the draught of the fleeting spells")
play.check(not fireWard(), "the fighter is warded against fire before the ember ward")
member.castAtPortrait(MAGE, WARD, FIGHTER)
play.waitFor("the ember ward", function()
    play.frames(LOOK_AGAIN)
    return fireWard()
end, PATIENCE)
local warded = timer:GetCurrentTime()
play.waitFor("the ember ward to fade", function()
    play.frames(LOOK_AGAIN)
    return not fireWard()
end, WARD_PATIENCE)
local lasted = timer:GetCurrentTime() - warded
play.check(lasted >= FLEETING_WARD - 2 * SECOND and lasted < WARD_LASTS - 2 * SECOND,
    ("the ember ward lasted %d ticks"):format(lasted))
play.quit()
