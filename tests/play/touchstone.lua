-- An item used in the pack: the fighter is given a touchstone, and its item panel's use rubs it where it lies. His
-- armour class is the better by two at once, the stone has a rub fewer, and a minute later he is as he was. The
-- third rub wears the stone away.
-- display

local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann"
local STONE = "IGSTONE"
local STEADIER = 2 -- points of armour class
local MINUTE = 60 * 15 -- game ticks
local PATIENCE = 3 * MINUTE -- frames

local function armour() return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.AC.current end) end

-- The stone's panel, from the pack, and its use; the inventory stays open.
local function rub()
    inventory.examine(play.check(member.packSlotOf(STONE), "no stone in the pack"))
    play.check(_G.chosenUseText() ~= "", "the stone's panel offers no use")
    menus.click("itemUse")
    menus.waitForTop("INVENTORY")
    play.frames(10)
end

quest.begin()
local before = armour()
C:Eval(('GiveItemCreate("%s", Myself, 3, 0, 0)'):format(STONE), FIGHTER)
play.choose(FIGHTER)
inventory.open()
play.waitFor("the stone", function() return member.packSlotOf(STONE) end, 120)
play.equal(inventory.itemIn(member.packSlotOf(STONE)).usages, 3, "the stone's rubs at first")

rub()
play.equal(inventory.itemIn(member.packSlotOf(STONE)).usages, 2, "the stone's rubs after one")
inventory.close()
play.waitFor("the steadier armour", function() return armour() == before - STEADIER end, 60)

local rubbed = timer:GetCurrentTime()
play.waitFor("a minute", function() return timer:GetCurrentTime() > rubbed + MINUTE end, PATIENCE)
play.waitFor("the armour as it was", function() return armour() == before end, 120)

-- Two more rubs, and the stone is gone.
play.choose(FIGHTER)
inventory.open()
rub()
rub()
play.check(not member.packSlotOf(STONE), "the stone is still in the pack after its last rub")
inventory.close()
play.quit()
