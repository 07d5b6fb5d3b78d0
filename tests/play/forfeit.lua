-- The draughts of the forfeit and of the lent blade, from the conjurer's barrel by the inn, drunk by the thief by
-- clicks, and read on his inventory. The forfeit crumbles his ratcatcher's wand, which he keeps at hand, and he has no
-- other; the lent blade puts a throwing knife where his dagger was, and ten seconds on the knife is gone too, and that
-- weapon slot is empty.
-- display

local barrel = require "barrel"
local display = require "display"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local AT_HAND, SECOND_WEAPON = "personal1", "weapon1"
local SECOND = 15 -- game ticks
local LENT = 10 * SECOND
local LOOK_AGAIN = 15 -- frames between two looks at his inventory
local PATIENCE = 400 -- looks: far more than ten seconds

-- The resource of the item in that slot of his, or nil; and how many of that item he has in all.
local function look(slot, res)
    play.choose(THIEF)
    inventory.open()
    local item = inventory.itemIn(slot)
    local units = inventory.totals(THIEF)[res] or 0
    inventory.close()
    return item and item.res:upper(), units
end

quest.begin()
barrel.open(THIEF)
barrel.take("POTFORF", "the draught of the forfeit")
barrel.take("POTLEND", "the draught of the lent blade")
barrel.close()

local wand, wands = look(AT_HAND, "RATBANE")
play.equal(wand, "RATBANE", "what he keeps at hand before the forfeit")
play.equal(wands, 1, "his ratcatcher's wands before the forfeit")
member.useFromPack(THIEF, "POTFORF")
wand, wands = look(AT_HAND, "RATBANE")
play.equal(wand, nil, "what he keeps at hand once the forfeit is paid")
play.equal(wands, 0, "his ratcatcher's wands once the forfeit is paid")

local held, daggers = look(SECOND_WEAPON, "DAGGER")
play.equal(held, "DAGGER", "his second weapon before the lent blade")
member.useFromPack(THIEF, "POTLEND")
local lent = timer:GetCurrentTime()
local knife
knife, daggers = look(SECOND_WEAPON, "DAGGER")
play.equal(knife, "KNIFE", "his second weapon with the lent blade")
play.equal(daggers, 0, "his daggers with the lent blade")
display.keep("forfeit_lent_blade")

play.waitFor("the lent knife to go", function()
    play.frames(LOOK_AGAIN)
    return look(SECOND_WEAPON, "KNIFE") == nil
end, PATIENCE)
play.check(timer:GetCurrentTime() - lent >= LENT, "the lent knife went before its ten seconds")
local gone, knives = look(SECOND_WEAPON, "KNIFE")
play.equal(gone, nil, "his second weapon once the knife is gone")
play.equal(knives, 0, "his throwing knives once the lent one is gone")
play.quit()
