-- A companion's blade in the campaign, by clicks and keys: Vezeri, made beside the protagonist and taken into the party
-- by a script, has a sword put into her hand and is given the experience of her fourth level; her record's Level up
-- button tells that her blade has changed, and once the level is taken the sword in her hand has become the blade of
-- her spirits, which nobody has raised.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local chargen_ = require "chargen"
local display = require "display"
local inventory = require "inventory"
local menus = require "menus"
local play = require "play"

local NAME = "Vezeri"
local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script
local TO_THE_FOURTH = 3000 -- a fighter's experience from her third level to her fourth (levels/xplevel.2da)
local CHANGED = "Vezeri's blade has changed." -- engine string 1825, sample/ovk/strings/en_US/sc5_vezeri.txt
local BLADE = "BRORUVI" -- the blade of low spirits, at her first change
local PATIENCE = 600 -- frames
local FIRST_WEAPON_SLOT = 34 -- rules/items/itmslots.2da

local function record() return _G.characters[_G.currentID] end

-- The slot of her kit that holds the item, as her inventory shows it; from the world, and back to it.
local function holding(res)
    inventory.open()
    play.waitFor("her kit", function() return inventory.record() and inventory.record().name == NAME end, 30)
    local found
    for name, slot in pairs(inventory.record().equipment or {}) do
        if slot.item and (slot.item.res or ""):upper() == res then found = name end
    end
    inventory.close()
    return found
end

campaign_start.newGame("Rising")
play.frames(20)
local party = game:GetNumCharacters()
C:CreateCreature("SC5VEZ")
play.frames(10)
C:Eval('ActionOverride("VEZERI", JoinParty())', AREA_SCRIPT)
play.waitFor("Vezeri to join", function() return game:GetNumCharacters() == party + 1 end, PATIENCE)
local VEZERI = party -- her portrait: she joins last
C:Eval(("AddExperienceCreature(Myself, %d)"):format(TO_THE_FOURTH), VEZERI)
play.frames(30)

C:Eval('CreateItem("SWORD",0,0,0)', VEZERI)
play.frames(5)
C:Eval(('XEquipItem("SWORD", Myself, %d, TRUE)'):format(FIRST_WEAPON_SLOT), VEZERI)
play.frames(10)
play.choose(VEZERI)
play.equal(holding("SWORD"), "weapon0", "where her sword is")
display.send("key c")
menus.waitForTop("CHARACTER")
local before = play.waitFor("her record", record)
play.equal(before.name, NAME, "the record's name")
play.equal(before.level.current, 3, "her level before")
play.waitFor("the Level up button", function() return characterScreen:IsLevelUpButtonClickable() end, 300)
display.click("recordLevelUp")
menus.waitForTop("CHARGEN_PROFICIENCIES")
play.check((_G.chargen.levelInfo or ""):find(CHANGED, 1, true), "the level-up's lines: " .. (_G.chargen.levelInfo or ""))
chargen_.spendProficiencySlots()
-- The abilities that the level owes her, taken as they are listed.
if not createCharScreen:IsDoneButtonClickable() then
    display.click("proficienciesAbilities")
    menus.waitForTop("CHARGEN_HIGH_LEVEL_ABILITIES")
    for row = 1, #_G.chargen.HLAs do
        if _G.chargen.numHLAs == 0 then break end
        menus.select(Zorbelin_FetchString(_G.chargen.HLAs[row].name))
        display.click("hlaAdd")
        play.frames(2)
    end
    display.click("hlaDone")
    menus.waitForTop("CHARGEN_PROFICIENCIES")
end
play.check(createCharScreen:IsDoneButtonClickable(), "Done is not to be clicked")
display.click("proficienciesDone")
menus.waitForTop("CHARACTER")
play.waitFor("her record at the fourth level", function() return record() and record().level.current == 4 end)
display.click("recordBack")
menus.waitForTop("WORLD_PORTRAITS")
play.equal(holding(BLADE), "weapon0", "where her new blade is")
play.check(not holding("SWORD"), "her sword is still there")
play.quit()
