-- The smith's old magic, by clicks, in the village. The fighter buys the balm of the great dead and rubs it in: his
-- portrait shows two hit points more at most for each of his levels, and, at full health as he was, the same hit points
-- now, and his record an armour class two better; the embalmer's balm over it adds nothing. He buys the staff of the
-- steady storm too and hands it to the mage, who readies it in place of the wand of the snail and points it at his
-- portrait: he takes three bolts, two seconds apart, each of the four points that a caster of the fifth level throws,
-- however the charge would have rolled. The difficulty is set to add nothing to the party's harm, so that each bolt's
-- shows. Last, the mage readies her wand of banishing in the staff's place and points it at the smith, who is not one
-- of the party: she leaves the world, and the party is as it was.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Suppress Extra Difficulty Damage" 1

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local store = require "store"

local FIGHTER, MAGE = 0, 1 -- the portrait slots
local FIGHTER_NAME, MAGE_NAME = "Brann", "Isolde"
local SMITH_TRADE = "Show me what you have."
local GREAT_BALM, BALM, STAFF_RES = "GRTBALM", "BALM", "STEADY"
local STAFF, STAFF_SLOT = "Staff of the steady storm", "personal2" -- her third quick slot
local PER_LEVEL = 2 -- hit points of the great balm, for each of its wearer's levels
local BETTER_ARMOUR = 2
local BOLTS, BOLT_HARM = 3, 4
local BETWEEN_BOLTS = 60 -- frames: two seconds of the game's
local BANISH, BANISH_RES = "Wand of banishing", "BANISH"
local SMITH, SMITH_NAME = "smith", "Hilde the Smith"
local PARTY = 4

local function fighterRecord(read) return member.fromRecord(FIGHTER, FIGHTER_NAME, read) end
local function armour() return fighterRecord(function(record) return record.AC.current end) end

-- The member buys one of the smith's things into the pack.
local function buy(slot, script, res)
    store.visit(slot, script, "smith", SMITH_TRADE)
    menus.waitForTop("STORE_BUYSELL")
    local gold = game:GetPartyGold()
    store.click("storeItems", "store", res)
    play.check(Zorbelin_IsItemEnabled(menus.item("storeBuy")), "the smith will not sell " .. res)
    menus.click("storeBuy")
    play.frames(3)
    play.check(game:GetPartyGold() < gold, "nothing was paid for " .. res)
    store.leave()
end

quest.begin()

-- ---- The balm of the great dead

buy(FIGHTER, "fighter", GREAT_BALM)
local level = fighterRecord(function(record) return record.level.current end)
local armourBefore = armour()
local now, most = play.hitPoints(FIGHTER)
play.equal(now, most, "the fighter's hit points before the balm")
member.useFromPack(FIGHTER, GREAT_BALM)
local bound = play.waitFor("the bound flesh", function()
    play.frames(10)
    local _, mostNow = play.hitPoints(FIGHTER)
    return mostNow > most and mostNow
end, 30)
display.keep("old_magic_balm")
play.equal(bound - most, PER_LEVEL * level, "the hit points more at most of a fighter of level " .. level)
play.equal(play.hitPoints(FIGHTER), now, "the fighter's hit points, full before")
play.equal(armour(), armourBefore - BETTER_ARMOUR, "the fighter's armour class")

-- Only one embalming holds at a time, and the first one rubbed in is it.
member.useFromPack(FIGHTER, BALM)
play.frames(120)
local _, mostAgain = play.hitPoints(FIGHTER)
play.equal(mostAgain, bound, "the fighter's most hit points after the lesser balm")
play.equal(armour(), armourBefore - BETTER_ARMOUR, "the fighter's armour class after the lesser balm")

-- ---- The staff of the steady storm

buy(FIGHTER, "fighter", STAFF_RES)
play.choose(FIGHTER)
inventory.open()
inventory.click(play.check(member.packSlotOf(STAFF_RES), "the staff in the fighter's pack"))
inventory.clickPortrait(MAGE)
play.check(not _G.inventoryHolding, "the mage did not take the staff")
inventory.close()
-- Her one free slot of the pack takes it, so the wand of the snail goes where it was.
play.choose(MAGE)
inventory.open()
local place = play.check(member.packSlotOf(STAFF_RES), "the staff in the mage's pack")
inventory.click(place)
inventory.click(STAFF_SLOT)
play.check(_G.inventoryHolding, "the mage does not hold the wand of the snail")
inventory.click(place)
play.equal(inventory.itemIn(STAFF_SLOT).res:upper(), STAFF_RES, "what the mage's third quick slot holds")
play.equal(inventory.itemIn(place).res:upper(), "SLOWAND", "what went to the mage's pack")
inventory.close()
Zorbelin_LookAtObjectInWorld("fighter")
local full = play.hitPoints(FIGHTER)
local charges = function() return member.charges(MAGE, STAFF_SLOT, "the staff in the mage's quick slot") end
local struck = member.boltsAtPortrait({
    slot = MAGE,
    button = STAFF,
    target = FIGHTER,
    charges = charges,
    count = BOLTS,
    between = BETWEEN_BOLTS,
    casterName = MAGE_NAME,
    targetName = FIGHTER_NAME,
    picture = "old_magic_bolt",
})
for _, amount in ipairs(struck) do play.equal(amount, BOLT_HARM, "the harm of a bolt of the fifth level") end
play.equal(play.hitPoints(FIGHTER), full - BOLTS * BOLT_HARM, "the fighter's hit points after the charge")

-- ---- The wand of banishing, at the smith

-- The wand goes where the staff was, and the staff where the wand was.
play.choose(MAGE)
inventory.open()
local wandPlace = play.check(member.packSlotOf(BANISH_RES), "the wand of banishing in the mage's pack")
inventory.click(wandPlace)
inventory.click(STAFF_SLOT)
inventory.click(wandPlace)
play.equal(inventory.itemIn(STAFF_SLOT).res:upper(), BANISH_RES, "what the mage's third quick slot holds")
inventory.close()

local function smithShown()
    _G.currentCharacterTooltip = ""
    Zorbelin_LookAtObjectInWorld(SMITH)
    play.frames(2)
    Zorbelin_HoverMouseOverObject(SMITH)
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):match("^[^\n]*") == SMITH_NAME
end
play.check(smithShown(), "the pointer does not find the smith")
local banishings = function() return member.charges(MAGE, STAFF_SLOT, "the wand in the mage's quick slot") end
member.useAt(MAGE, BANISH, function() play.clickOn(SMITH, true) end, banishings, 30)
play.waitFor("the smith to leave the world", function()
    play.frames(10)
    return not smithShown()
end, 30)
display.keep("old_magic_banished")
play.equal(Zorbelin_GetNumCharacters(), PARTY, "the party once the smith is gone")
play.frames(120)
play.check(not smithShown(), "the smith came back")
play.quit()
