-- What the game's scripts have creatures do with their hands. In the village the fighter lets a healing draught fall
-- at his feet, and the fisher gives the party all she carries, her draught, and the log tells that the party gains
-- an item; then the party's scroll of wishes turns into a glowing draught in the fighter's pack. In the cellar the
-- thief, set down in the room before the chest, starts looking for traps at a script's word, and finds the one on the
-- floor.
-- display

local inventory = require "inventory"
local log = require "log"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF = 0, 2 -- portrait slots
local DRAUGHT = "POTION"
local GAINED = "The party gains an item."
local TRAP_FOUND = "A trap is found."
local IN_THE_NEAR_ROOM = {x = 560, y = 470} -- a world point of the cellar, past the door and before the trap
local PATIENCE = 60 -- looks, each a few frames

-- The healing draughts of the party, and of the party and the ground at the fighter's feet together.
local function draughts()
    play.choose(FIGHTER)
    inventory.open()
    local carried = inventory.totals()[DRAUGHT] or 0
    local withGround = inventory.totals(FIGHTER)[DRAUGHT] or 0
    inventory.close()
    return carried, withGround - carried
end

quest.begin()
local carried, lying = draughts()
play.check(carried > 0, "the fighter has no healing draught to let fall")

-- ---- Let fall

C:Eval(('DropItem("%s", [-1.-1])'):format(DRAUGHT), FIGHTER)
play.waitFor("the draught at the fighter's feet", function() return select(2, draughts()) == lying + 1 end, PATIENCE)
play.equal(draughts(), carried - 1, "the party's healing draughts once one has fallen")

-- ---- Given over

play.check(not log.said(GAINED), "the log tells of an item gained before any was given")
C:Eval('ActionOverride("fisher", GivePartyAllEquipment())', FIGHTER)
play.waitFor("the fisher's draught in the party's hands", function() return (draughts()) == carried end, PATIENCE)
play.waitFor("the log to tell of the gain", function() return log.said(GAINED) end, PATIENCE)

-- ---- Turned into another

-- The first member who carries the fighter's scroll of wishes has it turn into a glowing draught, and only that
-- changes of what the party carries.
local function carried()
    play.choose(FIGHTER)
    inventory.open()
    local now = inventory.totals()
    inventory.close()
    return now
end
local before = carried()
play.equal(before.WISHSCR, 1, "the party's scrolls of wishes")
C:Eval('TransformPartyItem("WISHSCR", "POTGLOW", 1, 0, 0)', FIGHTER)
local after = play.waitFor("the scroll turned into a draught", function()
    local now = carried()
    return (now.WISHSCR or 0) == 0 and now
end, PATIENCE)
inventory.checkTotals(before, after, {WISHSCR = -1, POTGLOW = 1}, "the scroll turned")

-- ---- Traps looked for

C:MoveToArea("CELLAR")
play.waitFor("the cellar", function() return play.inArea(THIEF, "CELLAR") end, 600)
C:Eval("Explore()", FIGHTER)
C:Eval(("JumpToPoint([%d.%d])"):format(IN_THE_NEAR_ROOM.x, IN_THE_NEAR_ROOM.y), THIEF)
play.frames(30)
play.check(not log.said(TRAP_FOUND), "the trap is found before anybody looked")
C:Eval("FindTraps()", THIEF)
play.waitFor("the trap to be found", function() return log.said(TRAP_FOUND) end, 1800)
play.quit()
