-- A new character's portrait mixed from two, by clicks: the portrait panel's Mix opens two lists of every portrait's
-- pictures, large and small, whose Done waits for a large one and whose Cancel goes back to the portrait panel; the
-- scholar's large picture with the ranger's small one make the fighter's portrait, on his record and in the file he
-- is exported to; on his record the same panel gives him two other pictures.
-- display

local chargen_ = require "chargen"
local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"

local MIX_STEP, PORTRAIT_STEP, RACE_STEP = 2, 1, 3
local LARGE, SMALL = "Scholar", "Ranger, small"
local LARGE_PICTURE, SMALL_PICTURE = "SCHOLARL", "RANGERM"
local FILE = "NM4MIX"

local function look(name) display.keep("mixed_portrait_" .. name) end

chargen_.newGame()
chargen_.next("CHARGEN_GENDER")
menus.click("genderMale")
chargen_.leave("genderDone", "CHARGEN_GENDER")
menus.waitForTop("CHARGEN_PORTRAIT")

-- Nothing chosen, there is nothing to take; Cancel shows the portrait panel again.
menus.click("nm4_portraitMix")
menus.waitForTop("CHARGEN_CUSTOMPORTRAIT")
play.equal(chargen_.step(), MIX_STEP, "the step of the mixed portrait")
play.equal(createCharScreen:IsDoneButtonClickable(), false, "Done with no picture chosen")
menus.click("nm4_mixDone")
play.equal(Zorbelin_GetCurrentScreenName(), "CHARGEN_CUSTOMPORTRAIT", "the panel after Done with no picture")
chargen_.leave("nm4_mixCancel", "CHARGEN_CUSTOMPORTRAIT")
menus.waitForTop("CHARGEN_PORTRAIT")
play.equal(chargen_.step(), PORTRAIT_STEP, "the step after Cancel")

-- A large picture of one, a small one of another.
menus.click("nm4_portraitMix")
menus.waitForTop("CHARGEN_CUSTOMPORTRAIT")
chargen_.choose("nm4_mixLargeList", LARGE, function() return _G.chargenCustomLarge end)
chargen_.choose("nm4_mixSmallList", SMALL, function() return _G.chargenCustomSmall end)
play.frames(2)
look("chosen")
chargen_.leave("nm4_mixDone", "CHARGEN_CUSTOMPORTRAIT")
menus.waitForTop("CHARGEN")
play.equal(chargen_.step(), RACE_STEP, "the step after the mixed portrait")
play.equal(_G.chargen.portrait, LARGE_PICTURE, "the portrait that creation shows")

-- The rest of him, as a fighter's.
chargen_.next("CHARGEN_RACE")
chargen_.choose("racesList", "Human", function() return _G.chargen_races_row end)
chargen_.leave("racesDone", "CHARGEN_RACE")
chargen_.next("CHARGEN_CLASS")
chargen_.choose("classList", "Fighter", function() return _G.chargen_class_row end)
chargen_.leave("classDone", "CHARGEN_CLASS")
if Zorbelin_GetCurrentScreenName() == "CHARGEN_KIT" then
    chargen_.choose("kitList", _G.chargenRowName("kit", _G.chargenRows("kit")[1]), function() return _G.chargen_kit_row end, 1)
    chargen_.leave("kitDone", "CHARGEN_KIT")
end
chargen_.next("CHARGEN_ALIGNMENT")
chargen_.choose("alignmentList", "Neutral good", function() return _G.chargen_alignment_row end)
chargen_.leave("alignmentDone", "CHARGEN_ALIGNMENT")
chargen_.next("CHARGEN_ABILITIES")
chargen_.leave("abilityDone", "CHARGEN_ABILITIES")
chargen_.next("CHARGEN_PROFICIENCIES")
chargen_.spendProficiencySlots()
chargen_.leave("proficienciesDone", "CHARGEN_PROFICIENCIES")
chargen_.looksAndName("Tamsin")
chargen_.accept()

local record = chargen_.record()
play.equal(record.portrait:upper(), LARGE_PICTURE, "the portrait on the record")
session.exportRecord(FILE)
local file = play.read(play.home("characters/" .. FILE .. ".chr"))
play.check(file:find(SMALL_PICTURE, 1, true), "the file holds no small picture " .. SMALL_PICTURE)
play.check(file:find(LARGE_PICTURE, 1, true), "the file holds no large picture " .. LARGE_PICTURE)

-- On his record's customize panel the portrait's Mix pairs two other pictures, and its Done takes them back to the
-- record rather than into a new creation.
menus.click("recordCustomize")
menus.waitForTop("CHARACTER_CUSTOMIZE")
menus.click("customizePortrait")
menus.waitForTop("CHARGEN_PORTRAIT")
menus.click("nm4_portraitMix")
menus.waitForTop("CHARGEN_CUSTOMPORTRAIT")
chargen_.choose("nm4_mixLargeList", "Warden", function() return _G.chargenCustomLarge end)
chargen_.choose("nm4_mixSmallList", "Priest, small", function() return _G.chargenCustomSmall end)
menus.click("nm4_mixDone")
menus.waitForTop("CHARACTER_CUSTOMIZE")
menus.click("customizeDone")
play.waitFor("the new portrait on the record", function() return _G.characters[_G.currentID].portrait:upper() == "WARDENL" end,
    30)
