-- A monk's level-up by clicks and keys. A new game's monk begins at the tenth level, with ten skill points for each
-- level past the first to spend on the proficiencies' panel, as the sample's thief-skill table gives a monk; at his
-- eleventh the level-up gives ten more, which go by Plus, and his record shows his skills the higher by them.
-- display

local menus = require "menus"
local play = require "play"
local chargen_ = require "chargen"
local levelling = require "levelling"

local NAME = "Osric"
local MONK_LEVEL_11 = 100000 -- the sample's experience table
local POINTS_A_LEVEL = 10 -- the monk's row of the thief-skill table

local function total(skills)
    local sum = 0
    for _, value in pairs(skills) do sum = sum + (tonumber(value) or 0) end
    return sum
end

chargen_.newGame()
chargen_.identity("Human", "Monk", "Lawful good")
chargen_.next("CHARGEN_ABILITIES")
chargen_.leave("abilityDone", "CHARGEN_ABILITIES")
chargen_.next("CHARGEN_PROFICIENCIES")
play.equal(_G.chargen.extraSkillPoints, POINTS_A_LEVEL * 9, "a new monk's skill points")
chargen_.spendProficiencySlots()
chargen_.spendSkillPoints()
chargen_.leave("proficienciesDone", "CHARGEN_PROFICIENCIES")
chargen_.learnSpells()
chargen_.looksAndName(NAME)
chargen_.accept()

local made = chargen_.record()
play.equal(made.level.current, 10, "the level of a new character")
local before = total(chargen_.classSkills(made))
levelling.earn(made, MONK_LEVEL_11)

levelling.open()
play.equal(_G.chargen.extraSkillPoints, POINTS_A_LEVEL, "the skill points of the eleventh level")
chargen_.spendProficiencySlots()
chargen_.spendSkillPoints()
menus.click("proficienciesDone")
local raised = levelling.raised(11)
play.equal(total(chargen_.classSkills(raised)), before + POINTS_A_LEVEL, "his skills at the eleventh level")
play.check(not characterScreen:IsLevelUpButtonClickable(), "a level-up still owed")
play.quit()
