-- A new game's enchanter, by clicks and keys: a mage of a school, whose kit is chosen on its panel. Cancel on his
-- first spells takes him back to choose his proficiencies again, and the book he had begun is empty once more; then
-- every spell offered is learnt, the school's among them, and memorised with the school's spell in the slots. His
-- record shows his kit, and his book the spells learnt.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local chargen_ = require "chargen"

local NAME = "Ambrose"
local KIT = "Enchanter"
local STEP_SKILLS = 9

local function look(name) display.keep("create_mage_" .. name) end

local function spendProficiencies()
    chargen_.next("CHARGEN_PROFICIENCIES")
    chargen_.spendProficiencySlots()
    chargen_.leave("proficienciesDone", "CHARGEN_PROFICIENCIES")
    menus.waitForTop("CHARGEN_CHOOSE_SPELLS")
end

local function school(level, key)
    local entry = _G.spellBook and _G.spellBook[level] and _G.spellBook[level][key]
    return entry and entry.specialist
end

-- Clicks on the rows not yet known, the school's first, until no spell is left to learn at this level.
local function learn(learnt)
    local level = _G.chargen.currentSpellLevelChoice
    local rows = {}
    for row, entry in ipairs(_G.chargen.choose_spell) do
        if not entry.known then table.insert(rows, school(level, entry.key) and 1 or #rows + 1, row) end
    end
    for _, row in ipairs(rows) do
        if _G.chargen.extraSpells == 0 then break end
        local entry = _G.chargen.choose_spell[row]
        chargen_.choose("chooseSpellsList", _G.chargenSpellRow(row), function() return _G.chargen.extraSpells end)
        learnt[#learnt + 1] = {key = entry.key, level = level, school = school(level, entry.key)}
    end
    play.equal(_G.chargen.extraSpells, 0, "spells left at level " .. level)
end

menus.waitForTop("START")
display.focus()
menus.click("startNewGame")
menus.waitForTop("CHARGEN")
chargen_.identity("Human", "Mage", "Neutral good", KIT)
chargen_.next("CHARGEN_ABILITIES")
chargen_.leave("abilityDone", "CHARGEN_ABILITIES")

-- A first choice, given up.
spendProficiencies()
learn({})
look("spells_before_cancel")
chargen_.leave("chooseSpellsCancel", "CHARGEN_CHOOSE_SPELLS")
menus.waitForTop("CHARGEN")
play.equal(chargen_.step(), STEP_SKILLS, "the step after Cancel on the spells")

-- The choice made: at each level every spell it offers, the school's first.
spendProficiencies()
local learnt = {}
local schoolSpells = 0
while Zorbelin_GetCurrentScreenName() == "CHARGEN_CHOOSE_SPELLS" do
    for _, entry in ipairs(_G.chargen.choose_spell) do
        play.check(not entry.known, "after Cancel the book still holds " .. entry.key)
    end
    learn(learnt)
    menus.click("chooseSpellsDone")
    play.frames(2)
end
for _, spell in ipairs(learnt) do schoolSpells = schoolSpells + (spell.school and 1 or 0) end
play.check(schoolSpells > 0, "no spell of the school was learnt")

-- Memorising: the school's spell, the first row, in every slot.
menus.waitForTop("CHARGEN_MEMORIZE_MAGE")
look("memorize")
while Zorbelin_GetCurrentScreenName() == "CHARGEN_MEMORIZE_MAGE" do
    for _ = 1, 20 do
        if _G.chargen.extraSpells == 0 then break end
        menus.click("memorizeMagePlus")
    end
    play.equal(_G.chargen.extraSpells, 0, "slots left to fill at level " .. _G.chargen.currentSpellLevelChoice)
    menus.click("memorizeMageDone")
    play.frames(2)
end

chargen_.looksAndName(NAME)
play.check(chargen_.screen():IsChargenComplete(), "the enchanter is not complete")
chargen_.accept()

local made = chargen_.record()
look("record")
play.equal(made.name, NAME, "the name on the record")
play.equal(made.class, KIT, "the kit on the record")
for _, spell in ipairs(learnt) do
    local found = false
    for _, known in ipairs(made.mageSpells[spell.level]) do found = found or known.resref == spell.key end
    play.check(found, "the book lacks " .. spell.key)
end
play.quit()
