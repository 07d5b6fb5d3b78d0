-- A paladin's level-up by clicks and keys. A new game's paladin begins at the tenth level; at his eleventh his record's
-- Level up button tells what the level brings him: a slot more for prayers of the first circle, and more healing in
-- his hands. Done makes it his, and his record shows the new level and the slot.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local chargen_ = require "chargen"
local levelling = require "levelling"

local NAME = "Aldric"
local PALADIN_LEVEL_11 = 100000 -- the sample's experience table
local FIRST = 1
local SLOTS_LINES = "Priest spells\nNew spell slots: 1" -- what the level-up tells of the new slot
local HEALING_LINE = "Lay on hands: 2" -- twice the warrior's level, one level more

chargen_.newGame()
chargen_.make("Human", "Paladin", "Lawful good", NAME)
chargen_.accept()

local made = chargen_.record()
play.equal(made.level.current, 10, "the level of a new character")
local slots = made.priestDetails[FIRST].maxMemorized
levelling.earn(made, PALADIN_LEVEL_11)

levelling.open()
display.keep("level_up_paladin")
local told = _G.chargen.levelInfo or ""
play.check(told:find(SLOTS_LINES, 1, true), "the level-up's new slot in " .. told)
play.check(told:find(HEALING_LINE, 1, true), "the level-up's healing hands in " .. told)
chargen_.spendProficiencySlots()
menus.click("proficienciesDone")
local raised = levelling.raised(11)
play.equal(raised.priestDetails[FIRST].maxMemorized, slots + 1, "his slots of the first circle")
play.check(not characterScreen:IsLevelUpButtonClickable(), "a level-up still owed")
play.quit()
