-- A bard's level-up by clicks and keys. A new game's bard begins at the tenth level; at his eleventh the level-up sets
-- his pick pockets by the bard's own table for the new level, where his record's Level up button takes him, with
-- another slot for a spell of the third level. He chooses no spells on the way: Done on the proficiencies ends it, and
-- his record shows the new level, his better hands and the new slot.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local chargen_ = require "chargen"
local levelling = require "levelling"

local NAME = "Lyre"
local BARD_LEVEL_11 = 100000 -- the sample's experience table
local THIRD = 3
local SLOTS_LINES = "Mage spells\nNew spell slots: 1" -- what the level-up tells of the new slot

local function pickPockets(shown) return chargen_.classSkills(shown)["Pick Pockets"] end

chargen_.newGame()
chargen_.make("Human", "Bard", "Neutral good", NAME)
chargen_.accept()

local made = chargen_.record()
play.equal(made.level.current, 10, "the level of a new character")
local hands = play.check(pickPockets(made), "his pick pockets on the record")
local slots = made.mageDetails[THIRD].maxMemorized
levelling.earn(made, BARD_LEVEL_11)

-- The level-up: what the level brings, on the proficiencies' panel, and Done.
levelling.open()
display.keep("level_up_bard")
play.check((_G.chargen.levelInfo or ""):find(SLOTS_LINES, 1, true), "the level-up's new slot in " .. (_G.chargen.levelInfo or ""))
chargen_.spendProficiencySlots()
menus.click("proficienciesDone")
local raised = levelling.raised(11)
play.check(pickPockets(raised) > hands, "his pick pockets at the eleventh level")
play.equal(raised.mageDetails[THIRD].maxMemorized, slots + 1, "his slots of the third level")
play.check(not characterScreen:IsLevelUpButtonClickable(), "a level-up still owed")
play.quit()
