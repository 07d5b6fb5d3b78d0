-- The innkeeper's pot-boy sweeps the village square. The finds lie at the fighter's feet where the party sets off;
-- the thief takes a draught from the conjurer's barrel and lets it fall at his own. The fighter asks the innkeeper to
-- have the square cleared: both heaps are gone from the grass, and down at the foot of the cellar stairs, where the
-- party comes in, they lie in one heap, everything of the finds and the draught with it, and the handfuls of grain that
-- lay by Maud the fowler, and nothing else. He offers it once he has been asked to keep things for the party.
-- display

local barrel = require "barrel"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER, THIEF = 0, 2 -- the portrait slots
local DRAUGHT, WHAT = "POTLARK", "the draught of the lark"
local KEEP = "Could you keep a few things for us?"
local SWEEP = "And could your lad clear away what lies about the square?"
local SWEPT = "Tam! Sweep the square"
local BYE = "Not tonight."
local GRAIN, HANDFULS = "GRAIN", 5 -- what lay in the fowler's sack on the square

-- What the thief's inventory shows of the ground at his feet.
local function atTheThiefsFeet() return member.onGround(THIEF, DRAUGHT) end

quest.begin()

-- Everything the party has, with the finds at the fighter's feet.
play.choose(FIGHTER)
inventory.open()
local before = inventory.totals(FIGHTER)
inventory.close()
play.check((before.POUCH or 0) == 1, "the finds lie at the fighter's feet")

barrel.open(THIEF)
barrel.take(DRAUGHT, WHAT)
barrel.close()
member.dropAtFeet(THIEF, DRAUGHT, WHAT)

villagers.talk(FIGHTER, "innkeep")
villagers.answer(KEEP)
villagers.answer(SWEEP)
play.waitFor("the innkeeper's call", function() return villagers.said(SWEPT) end, 300)
villagers.leave(BYE)
play.waitFor(WHAT .. " swept away", function()
    play.frames(10)
    return atTheThiefsFeet() == nil
end, 30)

-- Below, the one heap at the foot of the stairs holds all that lay about above: the finds, the fowler's grain and the
-- draught.
quest.travel("the cellar")
play.choose(FIGHTER)
inventory.open()
local below = inventory.totals(FIGHTER)
inventory.close()
inventory.checkTotals(before, below, {[DRAUGHT] = 1, [GRAIN] = HANDFULS}, "the heap at the foot of the cellar stairs")
play.quit()
