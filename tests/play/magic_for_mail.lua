-- A fighter who takes up magic, by clicks and keys. The village party's fighter drinks the draught of the scholar,
-- whose wits let him leave his trade for a mage's; on his record's New Class he chooses the mage, his proficiencies
-- and his first spells. Done tells him that what he wears cannot be used any more: mail, helmet, shield and sword
-- come off him into his pack, and he is a mage of the first level whose fighter's levels rest.
-- display

local chargen_ = require "chargen"
local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, NAME = 0, "Brann"
local WORN = {armor0 = "MAIL", helmet0 = "HELMET", shield0 = "SHIELD", weapon0 = "SWORD"}
local PACK_SLOTS = 16
local TAKEN_OFF = "Some of what you wear cannot be used any more, and is taken off."

local function inPack(res)
    for slot = 0, PACK_SLOTS - 1 do
        local item = inventory.itemIn("group" .. slot)
        if item and item.res:upper() == res then return true end
    end
    return false
end

-- What he wears, and what his pack holds of it, on the inventory screen.
local function kit()
    play.choose(FIGHTER)
    inventory.open()
    local worn, packed = {}, {}
    for slot, res in pairs(WORN) do
        local item = inventory.itemIn(slot)
        worn[slot] = item and item.res:upper() or ""
        packed[slot] = inPack(res)
    end
    inventory.close()
    return worn, packed
end

quest.begin()
C:Eval('GiveItemCreate("ST2WITS", Myself, 1, 0, 0)\nUseItem("ST2WITS", Myself)', FIGHTER)
local worn = kit()
for slot, res in pairs(WORN) do play.equal(worn[slot], res, "what he wears in " .. slot) end

local made = play.waitFor("the wits for magic", function()
    local record = member.openRecord(FIGHTER, NAME)
    if characterScreen:IsDualClassButtonClickable() then return record end
    member.leaveRecord()
    play.frames(5)
end, 60)
local fighterLevel = made.level.current
chargen_.dualClassAsMage()
chargen_.spendProficiencySlots(function() end)
chargen_.leave("proficienciesDone", "CHARGEN_PROFICIENCIES")
menus.waitForTop("CHARGEN_CHOOSE_SPELLS")
for row = 1, #_G.chargen.choose_spell do
    if _G.chargen.extraSpells == 0 then break end
    chargen_.choose("chooseSpellsList", _G.chargenSpellRow(row), function() return _G.chargen.extraSpells end)
end
chargen_.leave("chooseSpellsDone", "CHARGEN_CHOOSE_SPELLS")
menus.waitForTop("CHARGEN_DUALCLASS")
menus.click("dualClassDone")
menus.waitForTop("POPUP_INFO")
play.check(menus.waitForText(TAKEN_OFF), "the word that his kit comes off")
display.keep("magic_for_mail_taken_off")
menus.click("popupInfoDone")
menus.waitForTop("CHARACTER")
local dual = play.waitFor("his record as a mage", function()
    local record = _G.characters[_G.currentID]
    return record and record.class == "Fighter/Mage" and record
end)
play.equal(dual.level.current, 1, "the mage's level")
local resting = "Fighter: level " .. fighterLevel
play.check(dual.classlevel.second.details:find(resting, 1, true), "the record lacks " .. resting)
member.leaveRecord()

local nowWorn, packed = kit()
for slot, res in pairs(WORN) do
    play.equal(nowWorn[slot], "", "what he wears in " .. slot .. " as a mage")
    play.check(packed[slot], res .. " is not in his pack")
end
play.quit()
