-- Items as the game's scripts change them in the party's hands. The fighter is handed a throwing knife, which turns
-- into a dagger in his pack, and the dagger is then gone. The thief is handed three healing draughts: a script takes
-- one of them from him, one from the stack, then one of the party's; the fisher, who takes a draught only from those
-- near her, takes none from her shore and one beside the fighter; and then every draught of the whole party goes, the
-- fighter's too, and the log says the party loses an item. Nothing else that the party carries changes.
-- display

local inventory = require "inventory"
local log = require "log"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF = 0, 2 -- portrait slots
local LOST = "The party loses an item."
local PATIENCE = 60 -- looks, each a few frames

local function totals()
    play.choose(FIGHTER)
    inventory.open()
    local now = inventory.totals()
    inventory.close()
    return now
end

-- The script line runs as the member in `slot`, and the party's items then differ by `change` alone.
local totalsNow
local function step(what, line, slot, change)
    local before = totalsNow
    C:Eval(line, slot)
    local function settled()
        local now = totals()
        for res, units in pairs(change) do
            if (now[res] or 0) ~= (before[res] or 0) + units then return nil end
        end
        return now
    end
    totalsNow = play.waitFor(what, settled, PATIENCE)
    inventory.checkTotals(before, totalsNow, change, what)
end

quest.begin()
totalsNow = totals()
local draughts = totalsNow.POTION or 0
play.check(draughts > 0, "the fighter has no healing draught to lose")

step("the knife", 'GiveItemCreate("knife", Myself, 1, 0, 0)', FIGHTER, {KNIFE = 1})
step("the knife to turn into a dagger", 'TransformItem("knife", "dagger")', FIGHTER, {KNIFE = -1, DAGGER = 1})
step("the dagger to go", 'DestroyItem("dagger")', FIGHTER, {DAGGER = -1})
play.check(not log.said(LOST), "the log tells of a loss before the party lost anything")

step("the thief's draughts", 'GiveItemCreate("potion", Myself, 3, 0, 0)', THIEF, {POTION = 3})
step("one draught off the thief's stack", 'DestroyItemOfObject("potion", Player3, FALSE)', FIGHTER, {POTION = -1})
play.waitFor("the log to tell of the loss", function() return log.said(LOST) end, 60)
step("one draught of the party's", 'DestroyItemOfParty("potion", FALSE)', FIGHTER, {POTION = -1})

-- The fisher's word is done once she has answered where she is.
C:Eval('ActionOverride("fisher", TakePartyItemRange("potion"))', FIGHTER)
play.check(play.inArea("fisher", "HAMLET", 120), "the fisher did not take her turn")
play.equal(totals().POTION or 0, totalsNow.POTION, "the party's draughts once the fisher asked from her shore")
C:Eval('ActionOverride("fisher", JumpToTarget(Player1))', FIGHTER)
step("a draught taken by the fisher beside the fighter", 'ActionOverride("fisher", TakePartyItemRange("potion"))',
     FIGHTER, {POTION = -1})
step("every draught of the party", 'DestroyItemOfParty("potion", TRUE)', FIGHTER, {POTION = -draughts})
