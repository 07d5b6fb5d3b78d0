-- Things for their own kind of bearer, by clicks, in the village. The fighter finds the symbol of the dawn in his
-- pack and cannot put it on, for only a cleric may, as the inventory tells him; he hands it to the priest, who wears it and is the wiser on her
-- record. The thief's archer's bracers steady his hands while he holds his bow, and not while he holds his dagger:
-- his record's dexterity says so. The priest mends her own wounds with a prayer, and the draught of repose gives her
-- the prayer back at once.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF, PRIEST = 0, 2, 3 -- the portrait slots
local THIEF_NAME, PRIEST_NAME = "Corvin", "Maren"
local SYMBOL = "DAWNSYM"
local REFUSED = "That cannot be used by this character."
local DAWN_WISDOM, ARCHERY_DEXTERITY = 1, 2
local ARROWS, DAGGER = "Arrows", "Dagger" -- the bow's button shows what it shoots
local MENDING, MENDING_RES = "Mend Wounds", "SPPR101"

local function attribute(slot, name, key)
    return member.fromRecord(slot, name, function(record) return record.attr[key] end)
end

-- How many times she may still pray for the mending, as her book tells it.
local function mendings() return member.castable(PRIEST, PRIEST_NAME, "priestSpells", MENDING_RES) end

quest.begin()

-- The symbol will not go on the fighter, and goes to the priest through her portrait.
local symbol = member.findInPack(FIGHTER, SYMBOL, "the symbol of the dawn")
play.choose(FIGHTER)
inventory.open()
inventory.click(symbol)
inventory.click("amulet0")
play.check(not inventory.itemIn("amulet0"), "the fighter wears the symbol of the dawn")
play.check(_G.inventoryHolding, "the symbol is not in hand after the refusal")
play.equal(_G.TEXT_inventoryError, REFUSED, "what the inventory says of the refusal")
display.keep("bearers_refused")
inventory.clickPortrait(PRIEST)
play.check(not _G.inventoryHolding, "the priest did not take the symbol")
inventory.close()

local wisdom = attribute(PRIEST, PRIEST_NAME, "wis")
play.choose(PRIEST)
inventory.open()
local place = play.check(member.packSlotOf(SYMBOL), "the symbol in the priest's pack")
inventory.close()
member.moveItem(PRIEST, SYMBOL, "the symbol", place, "amulet0")
play.equal(attribute(PRIEST, PRIEST_NAME, "wis").current, wisdom.current + DAWN_WISDOM, "her wisdom with the symbol")

-- The bracers, with the bow in hand and then the dagger.
local dexterity = attribute(THIEF, THIEF_NAME, "dex")
member.moveItem(THIEF, "ARCHBRC", "the bracers", member.findInPack(THIEF, "ARCHBRC", "the bracers"), "gauntlets0")
play.equal(attribute(THIEF, THIEF_NAME, "dex").current, dexterity.current + ARCHERY_DEXTERITY,
    "his dexterity with the bracers and the bow")
-- A weapon's button leaves the pointer ready to attack, and Escape puts it back.
local function takeUp(weapon)
    play.choose(THIEF)
    menus.click(play.actionBarButton(weapon))
    play.frames(10)
    display.send("key Escape")
    play.frames(3)
    play.equal(game:GetState(), 0, "the pointer's mode once he has taken up the " .. weapon)
end

takeUp(DAGGER)
play.equal(member.fromRecord(THIEF, THIEF_NAME, function(record) return record.weaponName end), DAGGER,
    "the thief's weapon")
play.equal(attribute(THIEF, THIEF_NAME, "dex").current, dexterity.current, "his dexterity with the dagger in hand")
takeUp(ARROWS)
play.equal(attribute(THIEF, THIEF_NAME, "dex").current, dexterity.current + ARCHERY_DEXTERITY,
    "his dexterity with the bow in hand again")

-- A prayer, and the draught of repose.
local prayers = mendings()
member.useAtPortrait(PRIEST, MENDING, PRIEST, mendings, 0)
member.useFromPack(PRIEST, "POTREPO")
play.waitFor("the prayer back", function()
    play.frames(5)
    return mendings() == prayers
end, 20)
display.keep("bearers_rested")
play.quit()
