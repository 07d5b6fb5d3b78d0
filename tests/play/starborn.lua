-- The star-born's campaign, by clicks and keys: chosen on the title's campaigns' page, it names itself there, and a
-- new game's hero, a lawful good fighter, is born with the star's gifts of light, two of each kind, since the campaign
-- table's row keeps powers, and with none of its dark ones. His special abilities offer the three; his touch, laid on
-- himself twice, is spent, while the veil and the mending stay his whatever he uses them.
-- display

local chargen_ = require "chargen"
local display = require "display"
local menus = require "menus"
local play = require "play"

local STARBORN = "The Star-Born"
local NAMED = 3 -- what the start screen says of a campaign of the campaign table
local NAME = "Aster"
local ABILITIES = "Special Abilities"
local GIFTS = {"Star's Mending", "Star's Touch", "Starlight Veil"} -- what the good are born with
local DARK_GIFTS = {"Withering Touch", "Dread Gaze", "Shadow Veil"}
local MENDING, TOUCH, VEIL = GIFTS[1], GIFTS[2], GIFTS[3]
local PICK_OBJECT = 2
local HERO = 0 -- his portrait

local function look(name) display.keep("starborn_" .. name) end

-- The bar's button whose tooltip names this, or nil.
local function find(tooltip)
    for slot = 0, 11 do
        local text = _G.actionBarTooltip and _G.actionBarTooltip[slot]
        if text and text:find(tooltip, 1, true) then return "actionBar" .. slot end
    end
end

local function openAbilities()
    play.choose(HERO)
    menus.click(play.actionBarButton(ABILITIES))
    play.frames(3)
end

menus.waitForTop("START")
display.focus()
menus.click("startCampaigns")
menus.waitForTop("START_CAMPAIGN_SELECT")
menus.click("campaignStarborn")
play.waitFor("the star-born's campaign", function() return startEngine:GetCampaign() == NAMED end, 300)
menus.waitForTop("START_CAMPAIGN_SELECT")
play.check(menus.waitForText("A new game begins " .. STARBORN), "the page's word on the campaign chosen")
look("campaigns")
menus.click("campaignDone")
menus.waitForTop("START")

chargen_.newGame()
chargen_.make("Human", "Fighter", "Lawful good", NAME)
chargen_.accept()
menus.waitForTop("WORLD_ACTIONBAR")

-- Born with the light's three gifts, each twice, and none of the dark.
openAbilities()
for _, gift in ipairs(GIFTS) do play.actionBarButton(gift) end
for _, gift in ipairs(DARK_GIFTS) do play.check(not find(gift), "the lawful good hero has " .. gift) end
look("gifts")

-- The touch serves twice between two rests, and then it is spent; the veil, like the mending, the star gives without
-- end.
for _ = 1, 2 do
    openAbilities()
    menus.click(play.actionBarButton(TOUCH))
    play.frames(3)
    play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode for the touch")
    Zorbelin_OnPortraitLClick(HERO)
    play.frames(150)
end
openAbilities()
play.check(not find(TOUCH), "the touch is on offer after its second use")
menus.click(play.actionBarButton(VEIL))
play.frames(150)
openAbilities()
play.check(find(VEIL) and find(MENDING), "the veil or the mending is spent")
look("touch_spent")
play.quit()
