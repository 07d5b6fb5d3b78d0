-- The title's campaigns page offers the ford's own begun as its sequel, the road beyond the ford: chosen, the fighter that a new game then makes starts with the experience that the expansion gives a
-- new character, as far beyond the main campaign's start as its own levels are.
-- display

local chargen_ = require "chargen"
local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"

local NAME = "Farther"
local MAIN_START, EXPANSION_START = 89000, 2500000 -- a new character's experience in the main campaign and after it

menus.waitForTop("START")
display.focus()
menus.click("startCampaigns")
menus.waitForTop("START_CAMPAIGN_SELECT")
menus.click("campaignExpansion")
menus.waitForTop("START_CAMPAIGN_SELECT")
menus.click("campaignDone")
menus.waitForTop("START")

chargen_.newGame()
chargen_.make("Human", "Fighter", "Neutral good", NAME)
chargen_.accept()
local experience = member.fromRecord(0, NAME, function(record) return record.classlevel.first.xp end)
play.check(experience >= EXPANSION_START and experience > MAIN_START,
    ("the expansion's new fighter starts with %d experience"):format(experience))
play.quit()
