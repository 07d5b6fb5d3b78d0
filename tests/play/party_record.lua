-- The party's screen of a new party, from the title: a fighter made in its first place shows his record at a click
-- on his portrait there, whose Back leads to the party again, not into a world that has not begun; the party's Back
-- leads to creation, where he is complete, and a new game of his begins from there.
-- display

local chargen_ = require "chargen"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Ewan"

local function record() return _G.characters[_G.currentID] end

menus.waitForTop("START")
display.focus()
menus.click("startNewParty")
menus.waitForTop("IMPORTPARTY")
menus.click("partySlot0")
menus.waitForTop("CHARGEN")
chargen_.make("Human", "Fighter", "Neutral good", NAME)
menus.click("chargenAccept")
menus.waitForTop("IMPORTPARTY")
play.equal(_G.partyImport.character[1].name, NAME, "the name in the first place")

-- His record, over the party's screen, and back.
menus.click("partyPortrait0")
menus.waitForTop("CHARACTER")
play.waitFor("the record of " .. NAME, function() return record() and record().name == NAME end, 30)
menus.click("recordBack")
menus.waitForTop("IMPORTPARTY")

-- The party's Back leads to creation, with the fighter complete there as for a new game of his own: Accept asks the
-- difficulty, and the game begins with him.
menus.click("partyBack")
menus.waitForTop("CHARGEN")
play.check(createCharScreen:IsChargenComplete(), "the fighter is not complete in creation after Back")
chargen_.accept()
play.equal(game:GetNumCharacters(), 1, "the party")
play.check(Zorbelin_GetPortraitTooltip(0):find(NAME, 1, true), "the party's first is not " .. NAME)
play.quit()
