-- The wand of the snail and the ring of free action, by clicks and keys, in the village. The thief puts on the ring
-- from his pack, and the mage points her wand at his portrait: a charge goes, but his portrait has no slow icon and he
-- walks down the street at his pace. With the ring back in his pack, the next charge slows him: the icon shows, and his
-- walk back up takes half as long again as it did. Then he drinks the draught of the quickened hand from the conjurer's
-- barrel by the inn, and the haste cancels the slow: its icon is gone from his portrait.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE, THIEF = 1, 2 -- the portrait slots
local THIEF_NAME = "Corvin"
local WAND = "Wand of the snail"
local WAND_SLOT = "personal2" -- the mage's third quick slot
local RING = "FREERNG"
local SLOW_ICON = "41"

local AT_THE_START = {x = 660, y = 590} -- where the first saved game puts him
local DOWN_THE_STREET = {x = 640, y = 860}
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local PATIENCE = 1200 -- frames: a slowed walk down the village street
local PROBE = 12 -- frames

local function thiefIsSlowed()
    return member.fromRecord(THIEF, THIEF_NAME, function(record) return record.statusEffects[SLOW_ICON] ~= nil end)
end

local function charges() return member.charges(MAGE, WAND_SLOT, "the wand in the mage's quick slot") end

-- The ring from the pack to the left hand, or back.
local function moveRing(from, to) member.moveItem(THIEF, RING, "the ring", from, to) end

local function pointTheWandAtTheThief() member.useAtPortrait(MAGE, WAND, THIEF, charges, 15) end


local function walkTo(point) return member.framesToWalk(THIEF, THIEF_NAME, point, NOWHERE, PATIENCE, PROBE) end

quest.begin()
walkTo(AT_THE_START)

moveRing("group1", "ring0")
pointTheWandAtTheThief()
play.check(not thiefIsSlowed(), "the ring of free action let the thief be slowed")
local free = walkTo(DOWN_THE_STREET)

moveRing("ring0", "group1")
pointTheWandAtTheThief()
play.check(thiefIsSlowed(), "the thief is not slowed without the ring")
local slowed = walkTo(AT_THE_START)
display.keep("freedom_slowed")
play.check(slowed * 2 > free * 3, ("the slowed walk took %d frames, the free one %d"):format(slowed, free))

barrel.drink(THIEF, "POTQUIK", "the draught of the quickened hand")
play.waitFor("the haste to cancel the slow", function() return not thiefIsSlowed() end, 20)
play.quit()
