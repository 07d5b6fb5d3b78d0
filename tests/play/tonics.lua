-- The priest's draughts, drunk from her pack by clicks and keys. The draught of the bear, which a script hands her,
-- makes her the stronger for a few seconds by a roll of her class's die, one to four, and then she is as she was.
-- The draught of the ox makes her strength 18 on her
-- record, her own 11 beside it, and gives her five hit points more on the record and under her portrait, her wound
-- kept as deep. The draught of the hare hastes her: her portrait has the haste icon, and she walks down the village
-- street in little more than half the time she took before.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PRIEST = 3 -- the portrait slot
local PRIEST_NAME = "Maren"
local HER_STRENGTH = 11 -- of her creature file
local OX_STRENGTH = 18
local OX_HIT_POINTS = 5
local BEARS_MOST = 4 -- the die of a cleric's strength spell, in the sample's table of those spells
local HASTE_ICON = "38"

local AT_THE_START = {x = 620, y = 616} -- where the first saved game puts her
local DOWN_THE_STREET = {x = 640, y = 860}
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local PATIENCE = 900 -- frames: a walk down the village street
local PROBE = 12 -- frames

local function record() return _G.characters[_G.currentID] end

local function openRecord() member.openRecord(PRIEST, PRIEST_NAME) end

local function leaveRecord()
    member.leaveRecord()
    play.frames(5)
end


-- As the player does it: the item panel of the draught in her pack, its use button, and back to the world, where she
-- drinks it once the world goes on.
local function drink(res)
    play.choose(PRIEST)
    inventory.open()
    inventory.examine(play.check(member.packSlotOf(res), res .. " in the priest's pack"))
    display.click("itemUse")
    inventory.close()
    play.waitFor(res .. " drunk", function()
        inventory.open()
        local gone = member.packSlotOf(res) == nil
        inventory.close()
        return gone
    end, 20)
end

-- The tooltip of one who is pointed at again shows only once the pointer has been away.

-- The frames from the order until she stands at the point.
local function walkTo(point) return member.framesToWalk(PRIEST, PRIEST_NAME, point, NOWHERE, PATIENCE, PROBE) end

quest.begin()

-- Before: her own strength, and her hit points.
openRecord()
play.equal(record().attr.str.current, HER_STRENGTH, "the priest's strength")
local maxBefore = record().HP.max
leaveRecord()
local nowBefore, mostBefore = play.hitPoints(PRIEST)
play.equal(mostBefore, maxBefore, "the most hit points under the portrait")

-- The bear, rolled by her class's die.
member.given(PRIEST, "RU4BEAR", "the draught of the bear in her pack")
drink("RU4BEAR")
openRecord()
local stronger = record().attr.str.current
leaveRecord()
play.check(stronger > HER_STRENGTH and stronger <= HER_STRENGTH + BEARS_MOST,
    ("the strength with the draught of the bear is %d"):format(stronger))
play.waitFor("her own strength again", function()
    play.frames(30)
    openRecord()
    local strength = record().attr.str.current
    leaveRecord()
    return strength == HER_STRENGTH
end, 30)

drink("POTOX")
openRecord()
play.equal(record().attr.str.current, OX_STRENGTH, "the strength with the draught of the ox")
play.equal(record().attr.str.base, HER_STRENGTH, "her own strength beside it")
play.equal(record().HP.max, maxBefore + OX_HIT_POINTS, "the most hit points on the record")
display.keep("tonics_ox")
leaveRecord()
local now, most = play.hitPoints(PRIEST)
play.equal(most, mostBefore + OX_HIT_POINTS, "the most hit points under the portrait")
play.equal(now, nowBefore + OX_HIT_POINTS, "the hit points under the portrait")

-- The hare: her walk down the street, before and after.
walkTo(AT_THE_START)
local unhurried = walkTo(DOWN_THE_STREET)
walkTo(AT_THE_START)
drink("POTHARE")
openRecord()
play.check(record().statusEffects[HASTE_ICON], "the haste icon on the priest's portrait")
leaveRecord()
local hasted = walkTo(DOWN_THE_STREET)
display.keep("tonics_hare")
play.check(hasted * 4 < unhurried * 3,
    ("the hasted walk took %d frames, the unhurried one %d"):format(hasted, unhurried))
play.quit()
