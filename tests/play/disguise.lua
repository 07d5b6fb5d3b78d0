-- The protagonist's disguise in the campaign: woken in the grove after his death, in his own figure, he walks through
-- the grave dust of its east road and comes out as one of the walking dead, which the grove, a mortuary, lets him be;
-- the sight gives the walking dead their page in the bestiary. The keeper of the dead then takes him for one of his
-- own and lets him be; but a touch of the protagonist's, which the dead do not give, shows him alive, and the keeper
-- turns on him.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Dustwalker"
local KEEPER = "OVKKEEPR"
local WAKE = {x = 820, y = 470}
local DUST = {x = 880, y = 470} -- the grave dust, on the grove's east road
local TOUCH = "Sensory Touch"
local DEATH = 3000 -- frames: the fall, the fade and the journey
local WATCH = 150 -- frames: long enough for the keeper to have seen him
local UNSEEN_PAGE = 200 -- of a beast that the sample's campaign has not
local BEYOND_THE_BESTIARY = 256 -- its pages are counted from 0

local function look(name) display.keep("disguise_" .. name) end

-- The keeper's tooltip: his name, and how hurt he looks once he is a foe, as the options show it for foes alone.
local function keeper()
    _G.currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject(KEEPER)
    play.frames(6)
    local text = _G.currentCharacterTooltip or ""
    return text:match("^[^\n]*"), text:match("\n(.+)$")
end

campaign_start.newGame(NAME)
play.frames(20)
C:Eval('InflictDamage("ZORUREZI", 500, 0)', 0)
play.waitFor("him to wake in the grove", function() return Zorbelin_GetScriptVarInt("Grove_Seen") == 1 end, DEATH)
-- He is given back to the player once the screen has lit up again.
play.waitFor("the grove to light up", function() return display.brightness(512, 300) > 40 end, 600)
play.waitFor(NAME .. " to rise", function() return play.standsNear(NAME, WAKE) end, 600)
play.equal(Zorbelin_GetScriptVarInt("Appearance"), 0, "his disguise before the dust")

-- ---- The grave dust

play.choose(0)
play.clickGround(DUST)
play.waitFor("the grave dust to dress him", function() return Zorbelin_GetScriptVarInt("Appearance") == 1 end, 600)
play.frames(30)
look("disguised")
-- Seen, the walking dead have their page in the story's bestiary.
play.equal(Zorbelin_GetScriptVarInt("BESTIARY_KNOWN_3"), 1, "the bestiary's page of the walking dead")
-- The campaign's menus read the same pages through its rules, where an unseen beast and a page past the last are none.
play.check(ovk:GetBestiaryKnown(3), "the campaign's rules know no page of the walking dead")
play.check(not ovk:GetBestiaryKnown(UNSEEN_PAGE), "the campaign's rules know the page of a beast never seen")
play.check(not ovk:GetBestiaryKnown(BEYOND_THE_BESTIARY), "the campaign's rules know a page past the bestiary's last")

-- ---- The keeper lets one of his own be.

C:CreateCreature(KEEPER)
play.frames(WATCH)
look("keeper")
local name, health = keeper()
play.check(name ~= "", "the keeper is not to be found")
play.check(health == nil, "the keeper is a foe of the disguised protagonist: " .. tostring(health))

-- ---- A touch, which the dead do not give, shows him alive.

menus.click("actionBarSpecials")
menus.item("contextBarBack")
menus.click(play.actionBarButton(TOUCH))
play.frames(3)
play.clickOn(KEEPER)
play.waitFor("the disguise to fall", function() return Zorbelin_GetScriptVarInt("Appearance") == 0 end, 600)
play.waitFor("the keeper to turn on him", function() return select(2, keeper()) ~= nil end, WATCH * 2)
look("found_out")
play.quit()
