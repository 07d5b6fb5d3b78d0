-- The draughts of the bare head and of the fast, from the conjurer's barrel by the inn, drunk by the fighter by
-- clicks. He takes off his iron cap and his shield and drinks the bare head: neither will go back on, and the
-- inventory says why, until its twenty seconds are over, when both do. Then he drinks the fast, and the healing
-- draught of his quick slot will not be drunk until that is over too.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local SECOND = 15 -- game ticks
local BANNED = 20 * SECOND
local CAP, SHIELD, HEALING = "HELMET", "SHIELD", "POTION"
local HEALING_NAME = "Healing draught"
local NO_CAP = "The iron cap will not sit on a bare head"
local NO_SHIELD = "No shield will stay on a bare arm"
local TRIED = 60 -- frames given a refused draught to be drunk after all

local function now() return timer:GetCurrentTime() end
local function worn(place) return inventory.itemIn(place) and inventory.itemIn(place).res:upper() end

-- Tries to put the item of the pack on in that slot; whether it went on, and what the inventory's error line said of
-- it. A refused item goes back where it was.
local function putOn(res, place)
    play.choose(FIGHTER)
    inventory.open()
    local from = play.check(member.packSlotOf(res), res .. " in the pack")
    inventory.click(from)
    inventory.click(place)
    local on, said = worn(place) == res, _G.TEXT_inventoryError
    if not on and _G.inventoryHolding then inventory.click(from) end
    play.check(not _G.inventoryHolding, res .. " was left in the hand")
    inventory.close()
    return on, said
end

local function healingDraughts()
    play.choose(FIGHTER)
    inventory.open()
    local item = inventory.itemIn("personal0")
    inventory.close()
    return item and item.res:upper() == HEALING and math.max(item.count or 0, 1) or 0
end

local function runOut(from, what)
    play.waitFor(what .. " to run out", function()
        play.frames(10)
        return now() - from > BANNED + SECOND
    end, 2 * BANNED / 10)
end

quest.begin()
barrel.open(FIGHTER)
barrel.take("POTBARE", "the draught of the bare head")
barrel.take("POTFAST", "the draught of the fast")
barrel.close()
member.packAway(FIGHTER, CAP, "the iron cap", "helmet0")
member.packAway(FIGHTER, SHIELD, "the round shield", "shield0")

member.useFromPack(FIGHTER, "POTBARE")
local bared = now()
local on, said = putOn(CAP, "helmet0")
play.check(not on, "the iron cap went on a bare head")
play.equal(said, NO_CAP, "what the inventory says of the iron cap")
on, said = putOn(SHIELD, "shield0")
play.check(not on, "the round shield went on a bare arm")
play.equal(said, NO_SHIELD, "what the inventory says of the round shield")
runOut(bared, "the bare head")
play.check(putOn(CAP, "helmet0"), "the iron cap would not go back on once the bare head was over")
play.check(putOn(SHIELD, "shield0"), "the round shield would not go back on once the bare head was over")

member.useFromPack(FIGHTER, "POTFAST")
local fasting = now()
local draughts = healingDraughts()
play.check(draughts > 0, "no healing draught in the fighter's quick slot")
play.choose(FIGHTER)
menus.click(play.actionBarButton(HEALING_NAME))
play.frames(TRIED)
play.equal(healingDraughts(), draughts, "the healing draughts once one was drunk during the fast")
runOut(fasting, "the fast")
play.choose(FIGHTER)
menus.click(play.actionBarButton(HEALING_NAME))
play.waitFor("the healing draught drunk", function()
    play.frames(10)
    return healingDraughts() < draughts
end, 20)
play.quit()
