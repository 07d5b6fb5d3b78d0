-- A new game's thief, by clicks and keys. Start Over before anything is chosen goes back to the start screen; once a
-- class is chosen it starts the character anew, and Back steps back over what was chosen. On the proficiencies'
-- panel his skill points go with Plus and come back with Minus, and his record shows the skills as he left them. In
-- the game his record's New Class makes him a mage whose thief's levels rest. With the sneak attacks of the options,
-- the record gives his sneak attack's dice and his crippling strike by his level.
-- display
-- start: --set "Game Options" "3E Thief Sneak Attack" 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local chargen_ = require "chargen"

local NAME = "Tamsin"
local SNEAK_ATTACK = " 3d6" -- the sample's table at the tenth level, where a new game's thief starts
local CRIPPLING_STRIKE = "1"
local STEP_GENDER = 0
local STEP_RACE = 3
local STEP_CLASS = 4
local DUAL_INTELLIGENCE = 14 -- a mage's least intelligence for a change of class
local DUAL_DEXTERITY = 13 -- a thief's, to leave his trade for another

local function step() return chargen_.step() end
local function look(name) display.keep("create_thief_" .. name) end

local function newGame()
    menus.waitForTop("START")
    menus.click("startNewGame")
    menus.waitForTop("CHARGEN")
end

menus.waitForTop("START")
display.focus()
newGame()

-- Start Over with nothing chosen gives the new game up.
play.equal(step(), STEP_GENDER, "a new character's first step")
menus.click("chargenStartOver")
menus.waitForTop("START")
newGame()

-- Back over the gender and portrait: the gender is asked again.
chargen_.next("CHARGEN_GENDER")
menus.click("genderMale")
chargen_.leave("genderDone", "CHARGEN_GENDER")
menus.waitForTop("CHARGEN_PORTRAIT")
chargen_.leave("portraitDone", "CHARGEN_PORTRAIT")
menus.waitForTop("CHARGEN")
play.equal(step(), STEP_RACE, "the race after the portrait")
menus.click("chargenBack")
play.equal(step(), STEP_GENDER, "Back from the race")

-- Start Over once a class is chosen: the character is begun anew, on the same screen.
chargen_.next("CHARGEN_GENDER")
menus.click("genderMale")
chargen_.leave("genderDone", "CHARGEN_GENDER")
menus.waitForTop("CHARGEN_PORTRAIT")
chargen_.leave("portraitDone", "CHARGEN_PORTRAIT")
chargen_.next("CHARGEN_RACE")
chargen_.choose("racesList", "Human", function() return _G.chargen_races_row end)
chargen_.leave("racesDone", "CHARGEN_RACE")
menus.waitForTop("CHARGEN")
play.equal(step(), STEP_CLASS, "the class after the race")
look("class_next")
menus.click("chargenStartOver")
menus.waitForTop("CHARGEN")
play.equal(step(), STEP_GENDER, "the first step after Start Over")
play.check(not (_G.chargen.information or ""):find("Human", 1, true), "the summary keeps the race after Start Over")

chargen_.identity("Human", "Thief", "Neutral good")

menus.waitForTop("CHARGEN")
chargen_.next("CHARGEN_ABILITIES")
-- Rolled until he may later take up a mage's art, and leave his own trade.
for _ = 1, 400 do
    if tonumber(_G.chargen.ability[4].roll) >= DUAL_INTELLIGENCE and tonumber(_G.chargen.ability[2].roll) >= DUAL_DEXTERITY then
        break
    end
    menus.click("abilityReroll")
end
chargen_.leave("abilityDone", "CHARGEN_ABILITIES")

-- The skills: a point on the first skill and back, then every point spent, each skill as far as it takes them.
chargen_.next("CHARGEN_PROFICIENCIES")
look("proficiencies")
local function skill(row) return _G.chargen.thief_skill[row].value end
local points = _G.chargen.extraSkillPoints
play.check(points > 0, "a new thief has no skill points")
play.check(#_G.chargen.thief_skill > 0, "the panel shows no thief skill")
chargen_.choose("thiefSkillList", chargen_.skillRow(1), function() return _G.chargenSkillRow end, 1)
local first = skill(1)
menus.click("thiefSkillPlus")
play.equal(skill(1), first + 1, "the first skill after Plus")
play.equal(_G.chargen.extraSkillPoints, points - 1, "the points after Plus")
menus.click("thiefSkillMinus")
play.equal(skill(1), first, "the first skill after Minus")
play.equal(_G.chargen.extraSkillPoints, points, "the points after Minus")
-- Minus takes nothing below where the skill began.
menus.click("thiefSkillMinus")
play.equal(skill(1), first, "the first skill after Minus below its start")
play.equal(_G.chargen.extraSkillPoints, points, "the points after Minus below the start")
local skills = chargen_.spendSkillPoints()
-- The weapons' slots, as the class allows.
chargen_.spendProficiencySlots()
look("skills_spent")
chargen_.leave("proficienciesDone", "CHARGEN_PROFICIENCIES")

chargen_.looksAndName(NAME)
play.check(chargen_.screen():IsChargenComplete(), "the thief is not complete")
chargen_.accept()

local made = chargen_.record()
look("record")
play.equal(made.name, NAME, "the name on the record")
local shown = {}
for _, row in ipairs(made.proficiencies.class_skills) do shown[Zorbelin_FetchString(row.strRef)] = row.current end
for name, value in pairs(skills) do
    play.equal(tonumber(shown[name]), value, "the record's " .. name)
end
play.equal(made.level.current, 10, "the new thief's level")
play.equal(shown["Sneak attack"], SNEAK_ATTACK, "the record's sneak attack")
play.equal(shown["Crippling strike"], CRIPPLING_STRIKE, "the record's crippling strike")

-- Older than his first level, he leaves his trade for a mage's: the record's New Class, its list, the mage's
-- proficiencies, his first two spells, and Done. He is a mage of the first level whose thief's levels rest, as the
-- record shows, and his book holds the spells.
local thiefLevel = made.level.current
play.check(thiefLevel >= 2, "the new thief is of level " .. thiefLevel)
chargen_.dualClassAsMage()
play.check(_G.chargen.extraProficiencySlots > 0, "a new mage has no proficiency slot")
local weapons = {}
chargen_.spendProficiencySlots(function(row)
    weapons[Zorbelin_FetchString(_G.chargen.proficiency[row].name)] = _G.chargen.proficiency[row].value
end)
look("dual_class_proficiencies")
chargen_.leave("proficienciesDone", "CHARGEN_PROFICIENCIES")
menus.waitForTop("CHARGEN_CHOOSE_SPELLS")
local learnt = {}
for row = 1, #_G.chargen.choose_spell do
    if _G.chargen.extraSpells == 0 then break end
    chargen_.choose("chooseSpellsList", _G.chargenSpellRow(row), function() return _G.chargen.extraSpells end)
    learnt[#learnt + 1] = _G.chargen.choose_spell[row].key
end
play.equal(_G.chargen.extraSpells, 0, "the new mage's spells left to learn")
look("dual_class_spells")
chargen_.leave("chooseSpellsDone", "CHARGEN_CHOOSE_SPELLS")
menus.waitForTop("CHARGEN_DUALCLASS")
menus.click("dualClassDone")
menus.waitForTop("CHARACTER")
local dual = play.waitFor("his record as a mage", function()
    local record = _G.characters[_G.currentID]
    return record and record.class == "Mage/Thief" and record
end)
look("dual_class_record")
play.equal(dual.level.current, 1, "the mage's level")
play.equal(dual.classlevel.first.xp, 0, "the mage's experience")
local resting = "Thief: level " .. thiefLevel
play.check(dual.classlevel.second.details:find(resting, 1, true), "the record lacks " .. resting .. " in " ..
    dual.classlevel.second.details)
local shownWeapons = dual.proficiencies.weapons.current or ""
for name, value in pairs(weapons) do
    local line = name .. " " .. string.rep("+", value)
    play.check(shownWeapons:find(line, 1, true), "the record lacks " .. line .. " in " .. shownWeapons)
end
for _, key in ipairs(learnt) do
    local found = false
    for _, known in ipairs(dual.mageSpells[1]) do found = found or known.resref == key end
    play.check(found, "the book lacks " .. key)
end
play.quit()
