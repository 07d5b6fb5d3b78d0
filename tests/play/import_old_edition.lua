-- A character of the older edition, brought in by the creation screen's Import. The thief of the first saved game is
-- written to a character file, which is then given the older edition's version, as such a file would have it. That
-- edition's characters begin again at the step of their skills, and one below the game's starting experience is
-- raised to it there: Next opens the level-up at once, his hit points to be rolled afresh from one and his skills
-- back at what his race and dexterity alone give him, with the points of every level to the tenth to spend again. He
-- spends them, and stands in the new game at the tenth level with the skills as he left them.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local chargen_ = require "chargen"

local THIEF, NAME, FILE = 2, "Corvin", "CORVIN" -- the portrait slot in the saved game
local SAVED_LEVEL, NEW_LEVEL = 2, 10
local OLDER_EDITION = "V1.0" -- the version of the character file, after its four bytes of signature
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

local function recordSkills(record)
    local skills = {}
    for _, row in ipairs(record.proficiencies.class_skills) do
        if BARE[Zorbelin_FetchString(row.strRef)] then skills[Zorbelin_FetchString(row.strRef)] = tonumber(row.current) end
    end
    return skills
end

-- The thief as the saved game has him, written to his file.
menus.waitForTop("START")
display.focus()
menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()
play.choose(THIEF)
display.send("key c")
menus.waitForTop("CHARACTER")
local saved = play.waitFor("his record", function() return characters[currentID] end)
play.equal(saved.name, NAME, "the name on the record")
play.equal(saved.level.current, SAVED_LEVEL, "his level in the saved game")
local savedSkills = recordSkills(saved)
for name, bare in pairs(BARE) do
    play.check(savedSkills[name] and savedSkills[name] >= bare, "his " .. name .. " in the saved game")
end
play.check(savedSkills["Open Locks"] > BARE["Open Locks"], "no point of his was spent on opening locks")
session.exportRecord(FILE)
local file = assert(io.open(play.home("characters/" .. FILE .. ".chr"), "r+b"))
file:seek("set", 4)
file:write(OLDER_EDITION)
file:close()
menus.click("recordBack")
menus.waitForTop("WORLD_ACTIONBAR")
display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escQuit")
menus.waitForTop("START")

-- Imported into a new game: back at his skills, and raised there.
menus.click("startNewGame")
menus.waitForTop("CHARGEN")
menus.click("chargenImport")
menus.waitForTop("POPUP_TWOBUTTON")
menus.click("popupYes")
menus.waitForTop("CHARACTER_SELECT")
local row = play.waitFor("the file of " .. NAME, function()
    for _, entry in ipairs(character_select or {}) do
        if entry.name:sub(1, #NAME + 3) == NAME .. " - " then return entry end
    end
end, 60)
menus.select(row.name)
menus.click("characterFileDone")
menus.waitForTop("CHARGEN")
play.equal(chargen.name, NAME, "the imported name")
play.equal(chargen_.step(), STEP_SKILLS, "the step after an import of the older edition")

chargen_.next("CHARGEN_PROFICIENCIES")
play.equal(chargen_.step(), STEP_LEVEL_UP, "the step after Next")
play.check(chargen.levelingUp, "the panel is not a level-up's")
look("level_up")
play.check((chargen.levelInfo or ""):find(HIT_POINTS_AFRESH, 1, true), "the level-up keeps his hit points")
for _, entry in ipairs(chargen.thief_skill) do
    local name = Zorbelin_FetchString(entry.name)
    if BARE[name] then play.equal(entry.value, BARE[name], "his " .. name .. " on the level-up") end
end
local points = chargen.extraSkillPoints
play.check(points > 0, "the level-up gives no skill points")
play.check((chargen.levelInfo or ""):find("Thief skill points: " .. points, 1, true), "the level-up's skill points")

local function skillRow(number)
    return chargen_.row("thief_skill", number, function(entry) return tostring(entry.value or 0) .. "%" end)
end
for number = 1, #chargen.thief_skill do
    chargen_.choose("thiefSkillList", skillRow(number), function() return chargenSkillRow end, number)
    while chargen.extraSkillPoints > 0 do
        local before = chargen.extraSkillPoints
        menus.click("thiefSkillPlus")
        if chargen.extraSkillPoints == before then break end
    end
end
play.equal(chargen.extraSkillPoints, 0, "the skill points left")
local spent = {}
for _, entry in ipairs(chargen.thief_skill) do spent[Zorbelin_FetchString(entry.name)] = entry.value end
chargen_.spendProficiencySlots()
chargen_.leave("proficienciesDone", "CHARGEN_PROFICIENCIES")
chargen_.looksAndName(NAME)
play.check(chargen_.screen():IsChargenComplete(), "the imported thief is not complete")
chargen_.accept()

local made = chargen_.record()
look("record")
play.equal(made.name, NAME, "the name on the record")
play.equal(made.level.current, NEW_LEVEL, "his level in the new game")
for name, value in pairs(recordSkills(made)) do play.equal(value, spent[name], "the record's " .. name) end
play.quit()
