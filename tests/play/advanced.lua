-- The creation screen's Advanced, by clicks and keys. At a new game's first step it gives the one character up for
-- the party's six places, whose Back begins a new game's character again. Finished, that character is sent by it to
-- the first place, and the party's Back brings him to the creation screen, as he was.
-- display

local chargen_ = require "chargen"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Osric"
local PARTY_PLACES = 6
local STEP_GENDER, STEP_COMPLETE = 0, 18

local function place(number) return _G.partyImport.character[number] end
local function advanced() return Zorbelin_IsItemEnabled(menus.item("chargenAdvanced")) end
local function party(names)
    for number = 1, PARTY_PLACES do
        play.equal(place(number).name, names[number] or "", "the name in place " .. number)
    end
end

menus.waitForTop("START")
display.focus()
chargen_.newGame()
play.check(advanced(), "no Advanced at the first step")
menus.click("chargenAdvanced")
menus.waitForTop("IMPORTPARTY")
party({})
menus.click("partyBack")
menus.waitForTop("CHARGEN")
play.equal(chargen_.step(), STEP_GENDER, "the step after the party's Back")

-- Once a choice is made it waits for the character to be finished; Start Over takes the choice back.
chargen_.next("CHARGEN_GENDER")
menus.click("genderMale")
chargen_.leave("genderDone", "CHARGEN_GENDER")
menus.waitForTop("CHARGEN_PORTRAIT")
chargen_.leave("portraitDone", "CHARGEN_PORTRAIT")
menus.waitForTop("CHARGEN")
play.check(chargen_.step() > STEP_GENDER, "the step once the gender is chosen")
play.check(not advanced(), "Advanced while the character is being made")
menus.click("chargenStartOver")
play.waitFor("the first step again", function() return chargen_.step() == STEP_GENDER end)
chargen_.make("Human", "Fighter", "Neutral good", NAME)
play.check(advanced(), "no Advanced for the finished character")
display.keep("advanced_finished")
menus.click("chargenAdvanced")
menus.waitForTop("IMPORTPARTY")
party({NAME})
display.keep("advanced_party")

menus.click("partyBack")
menus.waitForTop("CHARGEN")
play.check((_G.chargen.information or ""):find(NAME, 1, true), "the party's Back brings another than " .. NAME)
play.equal(chargen_.step(), STEP_COMPLETE, "his step")
play.quit()
