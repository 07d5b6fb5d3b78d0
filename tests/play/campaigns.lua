-- The title's campaigns, by clicks and keys: the page says that a new game begins the ford's own; chosen, the orchard
-- walk plays its opening movie and is remembered, and a new game of it begins at its own place, north-east of the well.
-- Back on the title the ford's own is chosen again, and remembered too.
-- display
-- start: --set "Program Options" Tooltips 1

local chargen_ = require "chargen"
local display = require "display"
local menus = require "menus"
local play = require "play"

local FORD, ORCHARD = "The Cellar at Alder Ford", "The Orchard Walk"
local MAIN, NAMED = 1, 3 -- what the start screen says of the campaign
local NAME = "Wystan"
local ORCHARD_PLACE, NEW_GAME_PLACE = {x = 700, y = 450}, {x = 620, y = 560} -- world points of the village

local function campaignsPage()
    menus.click("startCampaigns")
    menus.waitForTop("START_CAMPAIGN_SELECT")
end
local function remembered() return Zorbelin_GetINIValue("Program Options", "Active Campaign", -1) end

menus.waitForTop("START")
display.focus()
campaignsPage()
play.equal(startEngine:GetCampaign(), MAIN, "the campaign at first")
play.check(menus.waitForText("A new game begins " .. FORD), "the page's word on the campaign")

menus.click("campaignOrchard")
play.waitFor("the orchard walk", function() return startEngine:GetCampaign() == NAMED end, 300)
menus.waitForTop("START_CAMPAIGN_SELECT")
play.equal(remembered(), 2, "the campaign remembered")
play.check(menus.waitForText("A new game begins " .. ORCHARD), "the page's word on the campaign chosen")
display.keep("campaigns")
menus.click("campaignDone")
menus.waitForTop("START")

chargen_.newGame()
chargen_.make("Human", "Fighter", "Neutral good", NAME)
chargen_.accept()
menus.waitForTop("WORLD_ACTIONBAR")
play.check(play.standsNear(NAME, ORCHARD_PLACE), "the orchard walk's start")
play.check(not play.standsNear(NAME, NEW_GAME_PLACE), "the orchard walk began where the ford's own does")

menus.press("escape")
menus.waitForTop("ESC_MENU")
menus.click("escQuit")
menus.waitForTop("START")
campaignsPage()
menus.click("campaignFord")
play.waitFor("the ford's own", function() return startEngine:GetCampaign() == MAIN end, 300)
menus.waitForTop("START_CAMPAIGN_SELECT")
play.equal(remembered(), 0, "the campaign remembered")
menus.click("campaignDone")
menus.waitForTop("START")
play.quit()
