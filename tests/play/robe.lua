-- The keepers' robe in the campaign: woken in the grove after his death, the protagonist finds their grey robe laid
-- out by his slab and puts it on, and in the grove, a mortuary, he is one of the keepers to look at. The keeper of the
-- dead lets a brother be; and a touch of the protagonist's, which shows one of the walking dead alive, leaves a keeper
-- a keeper. Out of the grove the robe is no disguise: on the road east it comes off into his pack.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local campaign_start = require "campaign_start"
local display = require "display"
local inventory = require "inventory"
local menus = require "menus"
local member = require "member"
local play = require "play"

local NAME = "Robed"
local KEEPER = "OVKKEEPR"
local ROBE = "ASHROBE"
local WAKE = {x = 820, y = 470} -- by the slab, where the robe lies
local PAST_THE_DUST = {x = 890, y = 540} -- south of the grave dust, which would make him one of the dead instead
local EAST_ROAD = {x = 975, y = 450}
local TOUCH = "Sensory Touch"
local DEATH = 3000 -- frames: the fall, the fade and the journey
local WATCH = 150 -- frames: long enough for the keeper to have seen him
local ROBED = 2 -- of the disguises

local function look(name) display.keep("robe_" .. name) end
local function disguise() return Zorbelin_GetScriptVarInt("Appearance") end

-- How hurt the keeper looks: shown only once he is a foe, as the options show it for foes alone.
local function keepersHealth()
    _G.currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject(KEEPER)
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):match("\n(.+)$")
end

campaign_start.newGame(NAME)
play.frames(20)
C:Eval('InflictDamage("ZORUREZI", 500, 0)', 0)
play.waitFor("him to wake in the grove", function() return Zorbelin_GetScriptVarInt("Grove_Seen") == 1 end, DEATH)
play.waitFor("the grove to light up", function() return display.brightness(512, 300) > 40 end, 600)
play.waitFor(NAME .. " to rise", function() return play.standsNear(NAME, WAKE) end, 600)
play.equal(disguise(), 0, "his disguise before the robe")

-- ---- He puts the robe on.

play.choose(0)
inventory.open()
local lying = play.check(inventory.onGround(ROBE), "the robe by the slab")
inventory.click(lying)
inventory.click("armor0")
play.check(inventory.itemIn("armor0") and not _G.inventoryHolding, "the robe went on")
inventory.close()
play.equal(disguise(), ROBED, "his disguise in the robe")
play.frames(30)
look("robed")

-- ---- The keeper lets a brother be, touched or not.

C:CreateCreature(KEEPER)
play.frames(WATCH)
play.check(keepersHealth() == nil, "the keeper is a foe of the robed protagonist")
menus.click("actionBarSpecials")
menus.item("contextBarBack")
menus.click(play.actionBarButton(TOUCH))
play.frames(3)
play.clickOn(KEEPER)
play.frames(WATCH * 2)
look("touched")
play.equal(disguise(), ROBED, "his disguise once he has touched the keeper")
play.check(keepersHealth() == nil, "the keeper turned on the robed protagonist for his touch")

-- ---- Out of the grove, the robe is a robe.

if Zorbelin_IsMenuOnStack("WORLD_CONTEXT_BAR") then menus.click("contextBarBack") end
play.choose(0)
play.clickGround(PAST_THE_DUST)
play.waitFor(NAME .. " to pass the dust", function() return play.standsNear(NAME, PAST_THE_DUST) end, 600)
play.clickGround(EAST_ROAD)
play.waitFor("the robe to come off", function() return disguise() == 0 end, 1800)
play.frames(30)
look("unrobed")
play.choose(0)
inventory.open()
play.check(not inventory.itemIn("armor0"), "the robe is still worn out of the grove")
play.check(member.packSlotOf(ROBE), "the robe is not in his pack")
inventory.close()
play.quit()
