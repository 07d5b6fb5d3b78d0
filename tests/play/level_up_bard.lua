-- A bard's level-up by clicks and keys. A new game's bard begins at the tenth level; at his eleventh the level-up sets
-- his pick pockets by the bard's own table for the new level, where his record's Level up button takes him, with
-- another slot for a spell of the third level. He chooses no spells on the way: Done on the proficiencies ends it, and
-- his record shows the new level, his better hands and the new slot.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local chargen_ = require "chargen"

local NAME = "Lyre"
local BARD_LEVEL_11 = 100000 -- the sample's experience table
local THIRD = 3
local SLOTS_LINES = "Mage spells\nNew spell slots: 1" -- what the level-up tells of the new slot

local function record() return characters[currentID] end

local function pickPockets(shown)
    for _, row in ipairs(shown.proficiencies.class_skills) do
        if Zorbelin_FetchString(row.strRef) == "Pick Pockets" then return tonumber(row.current) end
    end
end

menus.waitForTop("START")
display.focus()
menus.click("startNewGame")
menus.waitForTop("CHARGEN")
chargen_.identity("Human", "Bard", "Neutral good")
chargen_.next("CHARGEN_ABILITIES")
chargen_.leave("abilityDone", "CHARGEN_ABILITIES")
chargen_.next("CHARGEN_PROFICIENCIES")
chargen_.spendProficiencySlots()
chargen_.leave("proficienciesDone", "CHARGEN_PROFICIENCIES")
while Zorbelin_GetCurrentScreenName() == "CHARGEN_CHOOSE_SPELLS" do
    for row, entry in ipairs(chargen.choose_spell) do
        if chargen.extraSpells == 0 then break end
        if not entry.known and not entry.enabled then
            chargen_.choose("chooseSpellsList", chargenSpellRow(row), function() return chargen.extraSpells end)
        end
    end
    menus.click("chooseSpellsDone")
    play.frames(2)
end
while Zorbelin_GetCurrentScreenName() == "CHARGEN_MEMORIZE_MAGE" do
    for _ = 1, 20 do
        if chargen.extraSpells == 0 then break end
        menus.click("memorizeMagePlus")
    end
    menus.click("memorizeMageDone")
    play.frames(2)
end
chargen_.looksAndName(NAME)
chargen_.accept()

local made = chargen_.record()
play.equal(made.level.current, 10, "the level of a new character")
local hands = play.check(pickPockets(made), "his pick pockets on the record")
local slots = made.mageDetails[THIRD].maxMemorized
play.check(not characterScreen:IsLevelUpButtonClickable(), "a level-up without the experience")
display.click("recordBack")
menus.waitForTop("WORLD_ACTIONBAR")
C:Eval(("AddExperienceCreature(Myself, %d)"):format(BARD_LEVEL_11 - made.level.xp), 0)
play.frames(30)

-- The level-up: what the level brings, on the proficiencies' panel, and Done.
chargen_.record()
play.waitFor("the Level up button", function() return characterScreen:IsLevelUpButtonClickable() end)
display.click("recordLevelUp")
menus.waitForTop("CHARGEN_PROFICIENCIES")
play.check(chargen.levelingUp, "the panel is not a level-up's")
display.keep("level_up_bard")
play.check((chargen.levelInfo or ""):find(SLOTS_LINES, 1, true), "the level-up's new slot in " .. (chargen.levelInfo or ""))
chargen_.spendProficiencySlots()
menus.click("proficienciesDone")
menus.waitForTop("CHARACTER")
local raised = play.waitFor("the record after the level-up", function()
    return record() and record().level.current == 11 and record()
end)
play.check(pickPockets(raised) > hands, "his pick pockets at the eleventh level")
play.equal(raised.mageDetails[THIRD].maxMemorized, slots + 1, "his slots of the third level")
play.check(not characterScreen:IsLevelUpButtonClickable(), "a level-up still owed")
play.quit()
