-- A session's rule for imported characters, on one machine that hosts a game alone. The thief of the first saved game
-- is written to a character file; the host's options then let characters bring their abilities only, and the thief,
-- imported into the first slot, begins again at his skills: his points are gone, the skills back at what race and
-- dexterity give, and his pack and purse are taken. He spends the points of the game's starting level afresh, and
-- stands in the session's world with those skills and only his fists.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local chargen_ = require "chargen"

local THIEF, NAME, FILE = 2, "Corvin", "CORVIN" -- the portrait slot in the saved game
local ABILITIES_ONLY = 2 -- the lobby's import setting
local STEP_SKILLS = 9
local STARTING_LEVEL = 10
local FISTS = "Fist"

-- The thief as the saved game has him, written to his file.
menus.waitForTop("START")
display.focus()
local savedSkills
session.export(FILE, THIEF, function(saved)
    play.equal(saved.name, NAME, "the name on the record")
    play.check(saved.weaponName ~= FISTS, "the thief holds no weapon in the saved game")
    savedSkills = chargen_.classSkills(saved)
end)

-- A session hosted alone, whose options let an imported character bring his abilities and nothing else.
session.toHostDirectly()
menus.click("connectionHostNew")
play.waitFor("the lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end)
session.open("mpOptions", "MP_OPTIONS")
for _ = 1, 3 do
    if _G.multiplayer.importsetting == ABILITIES_ONLY then break end
    menus.click("mpImport")
    play.frames(2)
end
play.equal(_G.multiplayer.importsetting, ABILITIES_ONLY, "the import setting")
menus.click("mpOptionsDone")
menus.waitForTop("MULTIPLAYER")

-- Imported into the first slot: back at his skills.
session.create(1)
session.importCharacter(NAME)
play.equal(_G.chargen.name, NAME, "the imported name")
play.equal(chargen_.step(), STEP_SKILLS, "the step after an import under the session's rule")

chargen_.next("CHARGEN_PROFICIENCIES")
display.keep("session_import_skills")
play.check(_G.chargen.extraSkillPoints > 0, "no skill points to spend again")
for _, entry in ipairs(_G.chargen.thief_skill) do
    local name = Zorbelin_FetchString(entry.name)
    play.check(entry.value <= savedSkills[name], "his " .. name .. " above what he brought")
end
local bareLocks
for _, entry in ipairs(_G.chargen.thief_skill) do
    if Zorbelin_FetchString(entry.name) == "Open Locks" then bareLocks = entry.value end
end
play.check(bareLocks < savedSkills["Open Locks"], "the points he spent on opening locks are still his")

local spent = chargen_.spendSkillPoints()
chargen_.spendProficiencySlots()
chargen_.leave("proficienciesDone", "CHARGEN_PROFICIENCIES")
session.make(NAME)

-- Ready, started, and in the world as he was made again.
menus.waitForTop("MULTIPLAYER")
session.ready(1)
play.waitFor("the start", function() return _G.multiplayer.donebuttonclickable end)
menus.click("mpStart")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()
play.choose(0)
display.send("key c")
menus.waitForTop("CHARACTER")
local made = play.waitFor("his record", function() return _G.characters[_G.currentID] end)
play.equal(made.name, NAME, "the name on the record")
play.equal(made.level.current, STARTING_LEVEL, "his level in the session")
play.equal(made.weaponName, FISTS, "what he holds in the session")
local madeSkills = chargen_.classSkills(made)
for name, value in pairs(spent) do play.equal(madeSkills[name], value, "the record's " .. name) end
play.quit()
