-- A sorcerer's level-up by clicks and keys. A new game's sorcerer begins at the tenth level, with the spells of his
-- first three spell levels chosen; at his eleventh the level-up opens the choice of one more spell of the third.
-- Cancel there puts the choice off, as the log says, and the level is his all the same. The record asks at once
-- whether to go on choosing: no leaves the Level up button live, and the next opening of the record asks again; yes
-- opens the choice, which he makes, and his book holds the new spell.
-- display

local display = require "display"
local log = require "log"
local menus = require "menus"
local play = require "play"
local chargen_ = require "chargen"
local levelling = require "levelling"

local NAME = "Osric"
local SORCERER_LEVEL_11 = 100000 -- the sample's experience table
local PUT_OFF = "The new spells wait to be chosen."

local function record() return _G.characters[_G.currentID] end

local function learnt()
    local keys = {}
    for level = 1, 3 do
        for _, known in ipairs(record().mageSpells[level] or {}) do keys[#keys + 1] = known.resref end
    end
    table.sort(keys)
    return keys
end

-- The first row neither known nor chosen on this panel, clicked until it is chosen.
local chosen = {}
local function chooseOne()
    for row, entry in ipairs(_G.chargen.choose_spell) do
        if not entry.known and not chosen[entry.key] then
            chosen[entry.key] = true
            chargen_.choose("chooseSpellsList", _G.chargenSpellRow(row), function() return _G.chargen.extraSpells end)
            return entry.key
        end
    end
    error("no spell left to choose")
end

chargen_.newGame()
chargen_.identityAndSkills("Human", "Sorcerer", "Neutral good")
menus.waitForTop("CHARGEN_CHOOSE_SPELLS")
local known = {}
-- The choice's Done button goes on to the next spell level until the last.
local buttons = {}
local function saysNextLevel()
    return Zorbelin_FindItemWithText("Next level") == Zorbelin_GetMenuItemByName("chooseSpellsDone")
end
while Zorbelin_GetCurrentScreenName() == "CHARGEN_CHOOSE_SPELLS" do
    chosen = {}
    while _G.chargen.extraSpells > 0 do known[#known + 1] = chooseOne() end
    buttons[#buttons + 1] = saysNextLevel() and "next" or "done"
    menus.click("chooseSpellsDone")
    play.frames(2)
end
play.equal(table.concat(buttons, " "), "next next done", "the Done button of each spell level's choice")
table.sort(known)
local first = table.concat(known, " ")
chargen_.looksAndName(NAME)
chargen_.accept()

local made = chargen_.record()
play.equal(made.level.current, 10, "the level of a new character")
play.equal(table.concat(learnt(), " "), first, "the first spell in the book")
levelling.earn(made, SORCERER_LEVEL_11)

-- The level-up: what the level brings, then the choice, which he puts off.
levelling.open()
menus.click("proficienciesDone")
menus.waitForTop("CHARGEN_CHOOSE_SPELLS")
chosen = {}
play.waitFor("a spell to choose at the eleventh level", function() return _G.chargen.extraSpells == 1 end, 60)
play.equal(_G.chargen.currentSpellLevelChoice, 3, "the spell level of the choice")
display.keep("level_up_sorcerer_choice")
menus.click("chooseSpellsCancel")
play.waitFor("the choice to close", function() return not Zorbelin_IsMenuOnStack("CHARGEN_CHOOSE_SPELLS") end, 30)

-- Back on the record, which asks at once; no leaves the choice for later.
local QUESTION = "Spells are left to choose from the last level. Choose them now?"
menus.waitForTop("POPUP_TWOBUTTON")
menus.waitForText(QUESTION)
menus.click("popupNo")
levelling.raised(11)
play.equal(table.concat(learnt(), " "), first, "the book after the choice was put off")
play.check(characterScreen:IsLevelUpButtonClickable(), "the Level up button with a choice owed")
display.click("recordBack")
menus.waitForTop("WORLD_ACTIONBAR")
play.waitFor("the log's word", function() return log.said(PUT_OFF) end, 60)

-- The record asks again; yes, and the choice is made.
play.choose(0)
menus.press("c")
menus.waitForTop("POPUP_TWOBUTTON")
menus.waitForText(QUESTION)
menus.click("popupYes")
menus.waitForTop("CHARGEN_CHOOSE_SPELLS")
chosen = {}
play.equal(_G.chargen.extraSpells, 1, "spells to choose on going on")
local second = chooseOne()
play.equal(_G.chargen.extraSpells, 0, "spells left to choose")
menus.click("chooseSpellsDone")
menus.waitForTop("CHARACTER")
known[#known + 1] = second
table.sort(known)
play.waitFor("the book with the new spell", function() return table.concat(learnt(), " ") == table.concat(known, " ") end)
play.check(not characterScreen:IsLevelUpButtonClickable(), "a level-up still owed")
play.quit()
