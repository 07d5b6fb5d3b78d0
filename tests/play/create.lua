-- A new game, by clicks and keys: a cleric/mage is made from gender to name, with abilities rolled twice more, stored
-- and recalled, proficiencies spent and mage spells learnt and memorised; accepted at a difficulty, he stands in the
-- first area with the starting gold and items, and his record shows what was chosen, his name in capitals, the
-- letter beyond ASCII too. His Cast a Spell button lists his prayers and his mage spells on one bar.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Wrén" -- a letter beyond ASCII, which the record shows in capitals
local CLASS = "Cleric/Mage"
local RACE = "Human"
local ALIGNMENT = "Neutral good"
local MALE = 1
local CLERIC_MAGE = 14
local HUMAN = 1
local NEUTRAL_GOOD = 0x21
local WHEEL_DOWN = 5 -- the X button of a wheel's notch away from the player

local function creation() return createCharScreen end
local function step() return creation():GetCurrentStep() end

local function look(name) display.keep("create_" .. name) end

local function next(menu)
    menus.waitForTop("CHARGEN")
    menus.click("chargenNext")
    menus.waitForTop(menu)
    look(menu:lower())
end

local function leave(button, menu)
    menus.click(button)
    play.waitFor("the menu " .. menu .. " to close", function() return Zorbelin_GetCurrentScreenName() ~= menu end)
    play.frames()
end

-- A row of a list by its text, or until the list's variable is the row wanted. Where the list does not show it, the wheel turns over the list as a player's would,
-- a notch at a time, until a click on the row takes.
local function choose(list, text, chosen, wanted)
    local before = chosen()
    for _ = 1, 40 do
        menus.select(text)
        if wanted and chosen() == wanted or not wanted and chosen() ~= before then return end
        display.moveTo(list)
        display.send("click %d", WHEEL_DOWN)
    end
    error("no row " .. text .. " in " .. list)
end

-- How far the ink of the record's name rises over that of its first letter, in pixels: the accent of a capital
-- stands well over the capitals' height, a small letter's hardly at all. The W's own columns are its first dozen.
local function accentRise()
    local x, y, width, height = Zorbelin_GetAreaScreen("recordName")
    local rows = display.rows(x, y, width, height)
    local function inked(row, column)
        return row:byte(column * 4 + 1) + row:byte(column * 4 + 2) + row:byte(column * 4 + 3) > 300
    end
    local first, top, firstTop
    for number, row in ipairs(rows) do
        for column = 0, width - 1 do
            if inked(row, column) then
                top = top or number
                first = first and math.min(first, column) or column
            end
        end
    end
    for number, row in ipairs(rows) do
        for column = first, first + 12 do
            if not firstTop and inked(row, column) then firstTop = number end
        end
    end
    return firstTop - top
end

local function rolls()
    local scores = {}
    for i = 1, 6 do scores[i] = _G.chargen.ability[i].roll end
    return table.concat(scores, " ") .. " +" .. _G.chargen.extraAbilityPoints
end

menus.waitForTop("START")
display.focus()
menus.click("startNewGame")
menus.waitForTop("CHARGEN")
play.equal(creation():GetEngineState(), 1, "a new game's creation")
look("start")

-- Who he is.
next("CHARGEN_GENDER")
menus.click("genderMale")
leave("genderDone", "CHARGEN_GENDER")
menus.waitForTop("CHARGEN_PORTRAIT")
local firstPortrait = creation():GetCurrentPortrait()
play.check(firstPortrait ~= "", "the portrait panel offers no picture")
look("chargen_portrait")
menus.click("portraitNext")
local portrait = creation():GetCurrentPortrait()
play.check(portrait ~= firstPortrait, "Next shows the same picture")
leave("portraitDone", "CHARGEN_PORTRAIT")
play.equal(step(), 3, "the race is next")

next("CHARGEN_RACE")
choose("racesList", RACE, function() return _G.chargen_races_row end)
leave("racesDone", "CHARGEN_RACE")

-- The class list holds the single classes; the multi-classes are a panel of their own.
next("CHARGEN_CLASS")
menus.click("classMulti")
menus.waitForTop("CHARGEN_MULTICLASS")
look("chargen_multiclass")
choose("multiClassList", CLASS, function() return _G.chargen_multiclass_row end)
leave("multiClassDone", "CHARGEN_MULTICLASS")
play.equal(step(), 7, "a cleric/mage has no kit to choose")

next("CHARGEN_ALIGNMENT")
choose("alignmentList", ALIGNMENT, function() return _G.chargen_alignment_row end)
leave("alignmentDone", "CHARGEN_ALIGNMENT")

-- The abilities: two more rolls, the second stored, a third, and the stored one back.
next("CHARGEN_ABILITIES")
local first = rolls()
menus.click("abilityReroll")
menus.click("abilityReroll")
local second = rolls()
menus.click("abilityStore")
menus.click("abilityReroll")
play.check(rolls() ~= second or second ~= first, "the rolls stay the same")
menus.click("abilityRecall")
play.equal(rolls(), second, "the recalled roll")
play.check(_G.chargen.totalRoll >= 75, "a roll below the total the rules ask for")
local abilities = {}
for i = 1, 6 do abilities[i] = _G.chargen.ability[i].roll end
leave("abilityDone", "CHARGEN_ABILITIES")

-- Proficiencies: each row's stars as far as it takes them, until no slot is left. A row reads as its name and
-- its stars.
local function proficiencyRow(row)
    local entry = _G.chargen.proficiency[row]
    return Zorbelin_FetchString(entry.name) .. "  " .. string.rep("+", entry.value or 0)
end
next("CHARGEN_PROFICIENCIES")
local stars = 0
for row = 1, #_G.chargen.proficiency do
    while _G.chargen.extraProficiencySlots > 0 do
        local before = _G.chargen.extraProficiencySlots
        choose("proficiencyList", proficiencyRow(row), function() return _G.chargenProficiencyRow end, row)
        menus.click("proficiencyPlus")
        if _G.chargen.extraProficiencySlots == before then break end
        stars = stars + 1
    end
end
play.equal(_G.chargen.extraProficiencySlots, 0, "the slots left")
play.check(stars > 0, "no proficiency took a slot")
local proficiencies = {}
for _, entry in ipairs(_G.chargen.proficiency) do
    if (entry.value or 0) > 0 then proficiencies[Zorbelin_FetchString(entry.name)] = entry.value end
end
look("chargen_proficiencies_spent")
leave("proficienciesDone", "CHARGEN_PROFICIENCIES")

-- Mage spells: each level's choice, by clicking rows that are not yet known.
local learnt = {}
menus.waitForTop("CHARGEN_CHOOSE_SPELLS")
look("chargen_choose_spells")
while Zorbelin_GetCurrentScreenName() == "CHARGEN_CHOOSE_SPELLS" do
    local level = _G.chargen.currentSpellLevelChoice
    for row = 1, #_G.chargen.choose_spell do
        if _G.chargen.extraSpells == 0 then break end
        local entry = _G.chargen.choose_spell[row]
        if not entry.known and not entry.enabled then
            choose("chooseSpellsList", _G.chargenSpellRow(row), function() return _G.chargen.extraSpells end)
            learnt[#learnt + 1] = {key = entry.key, level = level}
        end
    end
    play.equal(_G.chargen.extraSpells, 0, "spells left at level " .. level)
    menus.click("chooseSpellsDone")
    play.frames(2)
end
play.check(#learnt > 0, "no mage spell was learnt")

-- Memorising, mage then priest: every slot of each level.
for _, panel in ipairs({"MAGE", "PRIEST"}) do
    local prefix = panel == "MAGE" and "memorizeMage" or "memorizePriest"
    menus.waitForTop("CHARGEN_MEMORIZE_" .. panel)
    look("chargen_memorize_" .. panel:lower())
    while Zorbelin_GetCurrentScreenName() == "CHARGEN_MEMORIZE_" .. panel do
        for _ = 1, 20 do
            if _G.chargen.extraSpells == 0 then break end
            menus.click(prefix .. "Plus")
        end
        play.equal(_G.chargen.extraSpells, 0, panel .. " slots left to fill at level " .. _G.chargen.currentSpellLevelChoice)
        menus.click(prefix .. "Done")
        play.frames(2)
    end
end

-- Colours: the hair, by a click on the palette's first cell.
menus.waitForTop("CHARGEN")
play.equal(step(), 15, "the appearance is next")
next("CHARACTER_COLOR")
menus.click("colorRange6")
local chipX, chipY = display.pointOn("colorRange6")
local before = display.brightness(chipX, chipY)
local left, top, width = Zorbelin_GetAreaScreen("colorPalette")
display.send("mousemove %d %d click 1", left + width - 4, top + 4)
play.waitFor("the hair's colour to change", function() return display.brightness(chipX, chipY) ~= before end, 30)
look("character_color")
leave("colorDone", "CHARACTER_COLOR")

menus.waitForTop("CHARGEN_CUSTOMSOUNDS")
look("chargen_customsounds")
leave("customSoundDone", "CHARGEN_CUSTOMSOUNDS")

next("CHARGEN_NAME")
display.click("charNameEditArea")
play.waitFor("the name's field to have the keys", function() return Zorbelin_TextEditHasFocus() == 1 end, 60)
-- The é has a key of its own on a French keyboard.
display.keyboard("fr")
display.send("type %s", NAME)
display.keyboard("us")
play.waitFor("the name typed", function() return _G.charNameEdit == NAME end)
look("chargen_name_typed")
-- The first Return ends the typing, the second is the Done button's.
display.send("key Return")
play.waitFor("the name's field to let the keys go", function() return Zorbelin_TextEditHasFocus() == 0 end, 60)
display.send("key Return")
play.waitFor("the name panel to close", function() return Zorbelin_GetCurrentScreenName() == "CHARGEN" end)
play.check(creation():IsChargenComplete(), "the character is not complete")
play.check(_G.chargen.information:find(NAME, 1, true), "the summary lacks the name")
look("complete")

-- Accepted at a difficulty, he begins the game in its first area.
menus.click("chargenAccept")
menus.waitForTop("CHARGEN_DIFFICULTY")
look("chargen_difficulty")
menus.click("difficultyNormal")
play.waitFor("the first area", function() return e:GetActiveEngine() == worldScreen end, 1800)
play.frames(20)
look("first_area")

-- The party's purse holds his starting gold: two rolls of one and a six-sided die, ten coins a point.
local gold = game:GetPartyGold()
play.check(gold >= 40 and gold <= 140 and gold % 10 == 0, "the starting gold is " .. gold)

-- His record.
Zorbelin_OnPortraitLClick(0)
play.frames(2)
display.send("key c")
menus.waitForTop("CHARACTER")
local made = play.waitFor("his record", function() return _G.characters[_G.currentID] end)
look("record")
local function text(value) return type(value) == "number" and Zorbelin_FetchString(value) or value end
play.equal(made.name, NAME, "the name on the record")
-- The record shows the name in capitals, the é too: its accent rises over the W, some four pixels against one.
play.check(accentRise() >= 3, "the record's name shows a small é")
play.equal(text(made.class), CLASS, "the class on the record")
play.equal(text(made.race), RACE, "the race on the record")
play.equal(text(made.alignment), ALIGNMENT, "the alignment on the record")
play.equal(text(made.gender), "Male", "the gender on the record")
play.equal(made.portrait:upper(), portrait:upper(), "the portrait on the record")
local keys = {"str", "dex", "con", "int", "wis", "cha"}
for i, key in ipairs(keys) do play.equal(made.attr[key].base, tonumber(abilities[i]), "the record's " .. key) end
local shown = (made.proficiencies.weapons.current or "") .. "\n" .. (made.proficiencies.fightingstyles.current or "")
for name, value in pairs(proficiencies) do
    local line = name .. " " .. string.rep("+", value)
    play.check(shown:find(line, 1, true), "the record lacks " .. line .. " in " .. shown)
end
for _, spell in ipairs(learnt) do
    local found = false
    for _, known in ipairs(made.mageSpells[spell.level]) do found = found or known.resref == spell.key end
    play.check(found, "the book lacks " .. spell.key)
end
-- Each half of the game's starting experience, and the class's starting weapon in hand.
play.equal(made.classlevel.first.xp, 44500, "the cleric's experience")
play.equal(made.classlevel.second.xp, 44500, "the mage's experience")
local staff = false
for _, slot in pairs(made.equipment) do staff = staff or slot.item and (slot.item.res or ""):upper() == "STAFF" end
play.check(staff, "the staff of a new cleric/mage")

-- In the world his Cast a Spell button lists his prayers and his mage spells together, on one bar.
local function firstMemorized(book)
    for _, spell in ipairs(made[book][1] or {}) do
        if (spell.memorizedCount or 0) > 0 then return Zorbelin_FetchString(spell.name) end
    end
end
local prayer, mageSpell = firstMemorized("priestSpells"), firstMemorized("mageSpells")
play.check(prayer and mageSpell, "a prayer and a mage spell memorised")
display.click("recordBack")
menus.waitForTop("WORLD_ACTIONBAR")
play.choose(0)
menus.click(play.actionBarButton("Cast a Spell"))
play.actionBarButton(prayer)
play.actionBarButton(mageSpell)
play.quit()
