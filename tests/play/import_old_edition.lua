-- A character of the older edition, brought in by the creation screen's Import. The thief of the first saved game is
-- written to a character file, which is then given the older edition's version, as such a file would have it. That
-- edition's characters begin again at the step of their skills, and one below the game's starting experience is
-- raised to it there: Next opens the level-up at once, his hit points to be rolled afresh from one and his skills
-- back at what his race and dexterity alone give him, with the points of every level to the tenth to spend again. He
-- spends them, and stands in the new game at the tenth level with the skills as he left them. A copy of his file with
-- a version that no edition writes is damaged, and the list to import from leaves it out.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local chargen_ = require "chargen"

local THIEF, NAME, FILE = 2, "Corvin", "CORVIN" -- the portrait slot in the saved game
local SAVED_LEVEL, NEW_LEVEL = 2, 10
local OLDER_EDITION = "V1.0" -- the version of the character file, after its four bytes of signature
local NO_EDITION, DAMAGED_FILE = "V9.9", "RU4BROKE" -- a version that nothing writes, and the copy that has it
local STEP_SKILLS, STEP_LEVEL_UP = 9, 28
local HIT_POINTS_AFRESH = "Hit points before: 1"
-- What a human thief of dexterity 17 has in each skill before any point is spent: 10 of his race, and 9 of his
-- dexterity but in detecting illusions.
local HUMAN, DEXTERITY_17 = 10, 9
local BARE = {["Pick Pockets"] = HUMAN + DEXTERITY_17, ["Open Locks"] = HUMAN + DEXTERITY_17,
              ["Find Traps"] = HUMAN + DEXTERITY_17, ["Move Silently"] = HUMAN + DEXTERITY_17,
              ["Hide in Shadows"] = HUMAN + DEXTERITY_17, ["Detect Illusion"] = HUMAN,
              ["Set Traps"] = HUMAN + DEXTERITY_17}

local function look(name) display.keep("import_old_edition_" .. name) end

-- The thief as the saved game has him, written to his file.
menus.waitForTop("START")
display.focus()
session.export(FILE, THIEF, function(saved)
    play.equal(saved.name, NAME, "the name on the record")
    play.equal(saved.level.current, SAVED_LEVEL, "his level in the saved game")
    local savedSkills = chargen_.classSkills(saved)
    for name, bare in pairs(BARE) do
        play.check(savedSkills[name] and savedSkills[name] >= bare, "his " .. name .. " in the saved game")
    end
    play.check(savedSkills["Open Locks"] > BARE["Open Locks"], "no point of his was spent on opening locks")
end)
local file = assert(io.open(play.home("characters/" .. FILE .. ".chr"), "r+b"))
file:seek("set", 4)
file:write(OLDER_EDITION)
file:close()
local copy = assert(io.open(play.home("characters/" .. DAMAGED_FILE .. ".chr"), "wb"))
copy:write((play.read(play.home("characters/" .. FILE .. ".chr")):gsub("^(....)....", "%1" .. NO_EDITION)))
copy:close()

-- Imported into a new game: back at his skills, and raised there.
menus.click("startNewGame")
menus.waitForTop("CHARGEN")
session.importCharacter(NAME)
local offered = 0
for _, entry in ipairs(_G.character_select) do
    if entry.name:find(NAME .. " - ", 1, true) == 1 then offered = offered + 1 end
end
play.equal(offered, 1, "the files of " .. NAME .. " offered, the damaged copy left out")
play.equal(_G.chargen.name, NAME, "the imported name")
play.equal(chargen_.step(), STEP_SKILLS, "the step after an import of the older edition")

chargen_.next("CHARGEN_PROFICIENCIES")
play.equal(chargen_.step(), STEP_LEVEL_UP, "the step after Next")
play.check(_G.chargen.levelingUp, "the panel is not a level-up's")
look("level_up")
play.check((_G.chargen.levelInfo or ""):find(HIT_POINTS_AFRESH, 1, true), "the level-up keeps his hit points")
for _, entry in ipairs(_G.chargen.thief_skill) do
    local name = Zorbelin_FetchString(entry.name)
    if BARE[name] then play.equal(entry.value, BARE[name], "his " .. name .. " on the level-up") end
end
local points = _G.chargen.extraSkillPoints
play.check(points > 0, "the level-up gives no skill points")
play.check((_G.chargen.levelInfo or ""):find("Thief skill points: " .. points, 1, true), "the level-up's skill points")

local spent = chargen_.spendSkillPoints()
chargen_.spendProficiencySlots()
chargen_.leave("proficienciesDone", "CHARGEN_PROFICIENCIES")
chargen_.looksAndName(NAME)
play.check(chargen_.screen():IsChargenComplete(), "the imported thief is not complete")
chargen_.accept()

local made = chargen_.record()
look("record")
play.equal(made.name, NAME, "the name on the record")
play.equal(made.level.current, NEW_LEVEL, "his level in the new game")
local madeSkills = chargen_.classSkills(made)
for name in pairs(BARE) do play.equal(madeSkills[name], spent[name], "the record's " .. name) end
play.quit()
