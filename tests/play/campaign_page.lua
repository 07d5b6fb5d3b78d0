-- A game of several campaigns whose title opens on its campaigns page: the first start takes up the campaign that was
-- remembered, one that this game lacks, which leaves the ford's own chosen, and the page is put away for good; the
-- next start takes up the bonus campaign remembered, and the title shows without the page.
-- start: --set "Program Options" fa4_campaign_page 1 --set "Program Options" "Active Campaign" 2
-- start: --set "Program Options" "Active Campaign" 1

local menus = require "menus"
local play = require "play"

local MAIN, BONUS = 1, 2 -- what the start screen says of the campaign
local NAMED, BONUS_REMEMBERED = 2, 1 -- the option's numbers
local function option(key) return Zorbelin_GetINIValue("Program Options", key, -1) end

if play.start == 1 then
    menus.waitForTop("START_CAMPAIGN_SELECT")
    play.check(Zorbelin_IsMenuOnStack("START"), "the title under the campaigns page")
    play.equal(startEngine:GetCampaign(), MAIN, "the campaign after a remembered one that the game lacks")
    play.equal(option("Active Campaign"), NAMED, "the campaign remembered")
    menus.click("fa4CampaignPageAway")
    menus.waitForTop("START")
    play.equal(option("Never Show Nuisance VNQ"), 1, "the page put away")
    play.quit()
end

menus.waitForTop("START")
play.check(_G.usingVNQStartMenu ~= nil, "the game's word for its campaigns page at the second start")
play.check(not Zorbelin_IsMenuOnStack("START_CAMPAIGN_SELECT"), "the page shown again after it was put away")
play.equal(startEngine:GetCampaign(), BONUS, "the campaign remembered from the last start")
play.equal(option("Active Campaign"), BONUS_REMEMBERED, "the campaign remembered")
play.quit()
