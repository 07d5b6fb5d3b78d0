-- A new game's ranger, by clicks and keys. After his proficiencies he is asked for the race he hates; Cancel there
-- takes him back to choose his proficiencies again, and once the foe is chosen his record names it among his skills.
-- Before he is accepted the player adds a line to his story, which his record keeps.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local chargen_ = require "chargen"

local NAME = "Rowan"
local FOE = "Half-orc" -- the sample's one race for a ranger to hate
local STORY = "He grew up among the charcoal burners."
local STEP_SKILLS = 9
local STEP_HATED_RACE = 10

local function look(name) display.keep("create_ranger_" .. name) end

-- Every slot, each row as far as it takes them.
local function spendProficiencies()
    chargen_.next("CHARGEN_PROFICIENCIES")
    play.check(_G.chargen.extraProficiencySlots > 0, "a new ranger has no proficiency slot")
    chargen_.spendProficiencySlots()
    chargen_.leave("proficienciesDone", "CHARGEN_PROFICIENCIES")
    menus.waitForTop("CHARGEN_HATEDRACE")
    play.equal(chargen_.step(), STEP_HATED_RACE, "the step after a ranger's proficiencies")
end

menus.waitForTop("START")
display.focus()
menus.click("startNewGame")
menus.waitForTop("CHARGEN")
chargen_.identity("Human", "Ranger", "Neutral good")
chargen_.next("CHARGEN_ABILITIES")
chargen_.leave("abilityDone", "CHARGEN_ABILITIES")

spendProficiencies()
look("hated_race")
chargen_.leave("hatedRaceCancel", "CHARGEN_HATEDRACE")
menus.waitForTop("CHARGEN")
play.equal(chargen_.step(), STEP_SKILLS, "the step after Cancel on the foe")

spendProficiencies()
chargen_.choose("hatedRaceList", FOE, function() return _G.chargen_hatedRace_row end)
look("hated_race_chosen")
chargen_.leave("hatedRaceDone", "CHARGEN_HATEDRACE")

chargen_.looksAndName(NAME)
play.check(chargen_.screen():IsChargenComplete(), "the ranger is not complete")

-- His story, told before he is accepted: what the panel offers, and a line of the player's own after it.
menus.click("chargenBiography")
menus.waitForTop("CHARGEN_BIO")
display.click("createBioEditArea")
play.waitFor("the story's field to have the keys", function() return Zorbelin_TextEditHasFocus() == 1 end, 60)
local offered = _G.createBioEdit or ""
display.send("type --delay 15 %s", STORY)
play.waitFor("the story typed", function() return (_G.createBioEdit or ""):find(STORY, 1, true) end)
look("biography")
menus.click("createBioDone")
menus.waitForTop("CHARGEN")
play.check(chargen_.screen():IsChargenComplete(), "the ranger is not complete after his story")
chargen_.accept()

local made = chargen_.record()
look("record")
play.equal(made.name, NAME, "the name on the record")
play.equal(made.class, "Ranger", "the class on the record")
local foe
for _, row in ipairs(made.proficiencies.class_skills) do
    if row.current == FOE then foe = Zorbelin_FetchString(row.strRef) end
end
play.check(foe, "the record's skills do not name " .. FOE)
local story = type(made.biography) == "number" and Zorbelin_FetchString(made.biography) or made.biography or ""
play.check(story:find(offered .. STORY, 1, true), "the record's story is " .. story)
play.quit()
