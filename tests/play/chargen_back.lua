-- Creation's Back, step by step from a finished character: each press undoes the last step, the name, the looks,
-- the abilities, the alignment and the class in turn, and the summary forgets the alignment, the class and the race
-- as it goes. A kit's panel cancelled goes back to the class's.
-- display

local chargen_ = require "chargen"
local menus = require "menus"
local play = require "play"

local STEPS = {RACE = 3, CLASS = 4, ALIGNMENT = 7, ABILITIES = 8, APPEARANCE = 15, NAME = 17, COMPLETE = 18}
local NAME = "Ewan"

local function step() return createCharScreen:GetCurrentStep() end
local function summary() return _G.chargen.information or "" end

local function back(expected, what)
    menus.click("chargenBack")
    play.frames(2)
    play.equal(step(), STEPS[expected], "the step after Back from " .. what)
end

chargen_.newGame()
chargen_.make("Human", "Fighter", "Neutral good", NAME)
play.equal(step(), STEPS.COMPLETE, "the step of a finished character")

back("NAME", "the finished character")
back("APPEARANCE", "the name")
back("ABILITIES", "the looks")
play.check(summary():find("Neutral good", 1, true), "the summary lacks the alignment before its Back")
back("ALIGNMENT", "the abilities")
play.check(not summary():find("Neutral good", 1, true), "the summary keeps the alignment after its Back")
play.check(summary():find("Fighter", 1, true), "the summary lacks the class before its Back")
back("CLASS", "the alignment")
play.check(not summary():find("Fighter", 1, true), "the summary keeps the class after its Back")
play.check(summary():find("Human", 1, true), "the summary lacks the race before its Back")
back("RACE", "the class")
play.check(not summary():find("Human", 1, true), "the summary keeps the race after its Back")

-- A class with kits: its kit's panel cancelled leads back to the class's panel.
chargen_.next("CHARGEN_RACE")
chargen_.choose("racesList", "Human", function() return _G.chargen_races_row end)
chargen_.leave("racesDone", "CHARGEN_RACE")
chargen_.next("CHARGEN_CLASS")
chargen_.choose("classList", "Mage", function() return _G.chargen_class_row end)
chargen_.leave("classDone", "CHARGEN_CLASS")
menus.waitForTop("CHARGEN_KIT")
menus.click("kitCancel")
menus.waitForTop("CHARGEN_CLASS")
play.equal(step(), STEPS.CLASS, "the step after the kit's Cancel")
play.quit()
