-- Fates bound and undone, in the village, by clicks, and a death by the console with cheats on. The thief drinks the
-- draught of the bound fate from the conjurer's barrel and dies: the fighter, who leads the party, pays for it, with
-- one of his constitution and two of his most hit points, and wounds of the thief's most hit points, and the log says
-- he is bound by fate. The priest drinks the draught of the gathered souls, and the thief stands again with one hit
-- point. The fighter reads the scroll of the fair exchange at him, who has fewer: each has what the other had. Last
-- the mage drinks the draught of the addled mind and casts her spark darts at the fighter: the spell is disrupted, it
-- is gone from her memory, and the fighter is not hurt.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Cheats" 1

local barrel = require "barrel"
local cheat_console = require "cheat_console"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, THIEF, PRIEST = 0, 1, 2, 3 -- the portrait slots
local FIGHTER_NAME, MAGE_NAME = "Brann", "Isolde"
local QUICK_SLOT = "personal2" -- the fighter's third
local EXCHANGE = "Scroll of the fair exchange"
local BOUND_HIT_POINTS = 2
local BOUND = FIGHTER_NAME .. ": Bound by fate, you pay for a death."
local WOUNDED = FIGHTER_NAME .. ": Hit by Corvin for "
local DARTS, DARTS_RES = "Spark Darts", "SPWI101"
local DISRUPTED = MAGE_NAME .. ": The spell is disrupted."
local PATIENCE = 600 -- frames
local AFTER = 30 -- frames once a scroll is read

local function constitution()
    return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.attr.con.current end)
end

quest.begin()

-- ---- The bound fate
barrel.drink(THIEF, "POTBOND", "the draught of the bound fate")
local strong = constitution()
local fighterBefore, fighterMost = play.hitPoints(FIGHTER)
local _, thiefMost = play.hitPoints(THIEF)
cheat_console.run(('C:Eval("Kill(Myself)", %d)'):format(THIEF))
play.waitFor("the fighter to pay for the thief's death", function()
    return log.said(BOUND) and log.said(WOUNDED)
end, PATIENCE)
play.frames(AFTER)
play.equal(play.hitPoints(THIEF), 0, "the thief's hit points once he died")
play.equal(constitution(), strong - 1, "the fighter's constitution once the thief died")
-- His constitution's share of his most hit points goes with the point of it that he lost, beside the two.
local fighterNow, fighterMostNow = play.hitPoints(FIGHTER)
play.check(fighterMostNow <= fighterMost - BOUND_HIT_POINTS,
    ("his most hit points once the thief died are %d of %d"):format(fighterMostNow, fighterMost))
local kept = tonumber(log.text():match(WOUNDED .. "%d+, (%d+) kept off")) or 0
-- What his most hit points lost he lost from those he has too, and the wounds besides.
play.equal(fighterBefore - fighterNow - (fighterMost - fighterMostNow), thiefMost - kept,
    "the wounds that the thief's death gave him")

-- ---- The gathered souls
barrel.drink(PRIEST, "POTSOUL", "the draught of the gathered souls")
play.waitFor("the thief to rise", function() return play.hitPoints(THIEF) == 1 end, PATIENCE)

-- ---- The fair exchange
barrel.fetch(FIGHTER, "SCXCHG", "the scroll of the fair exchange")
member.readyFromPack(FIGHTER, QUICK_SLOT, "SCXCHG", "the scroll of the fair exchange", "STNWARD",
    "the scroll of the stone ward")
local wounded, risen = play.hitPoints(FIGHTER), play.hitPoints(THIEF)
play.check(risen < wounded, "the thief has no fewer hit points than the fighter")
member.useAtPortrait(FIGHTER, EXCHANGE, THIEF, member.holding(FIGHTER, QUICK_SLOT), AFTER)
play.equal(play.hitPoints(FIGHTER), risen, "the fighter's hit points once they were traded")
-- Traded as they stand; the next rebuild of his statistics cuts what is above his most.
local traded = play.hitPoints(THIEF)
play.check(traded == wounded or traded == math.min(wounded, thiefMost),
    ("the thief's hit points once they were traded are %d, not %d"):format(traded, wounded))

-- ---- The addled mind
local function ready() return member.castable(MAGE, MAGE_NAME, "mageSpells", DARTS_RES) end
local darts = ready()
barrel.drink(MAGE, "POTADDL", "the draught of the addled mind")
local fighterNow = play.hitPoints(FIGHTER)
member.castAtPortrait(MAGE, DARTS, FIGHTER)
play.waitFor("the spell to fail", function() return log.said(DISRUPTED) end, PATIENCE)
play.frames(AFTER)
play.equal(ready(), darts - 1, "the spark darts that the mage has ready once the spell failed")
play.equal(play.hitPoints(FIGHTER), fighterNow, "the fighter's hit points once the spell failed")
play.quit()
