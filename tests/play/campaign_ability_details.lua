-- What a special ability of the campaign of engine mode 3 is, by the mouse: on the campaign's own toolbar of special
-- abilities, a right click on the protagonist's sensory touch shows its picture, name and description over the world,
-- until Done.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local TOUCH = "Sensory Touch"
-- Of sample/ovk/strings/en_US/ovk.txt.
local TOUCH_ABOUT = "A touch that tells what the one touched has lived through"
local PATIENCE = 60 -- frames

local function shown(field) return _G.currentSpellText(field) end

campaign_start.newGame("Curious")
play.frames(20)
play.choose(0)
menus.click("actionBarSpecials")
display.rightClick(play.actionBarButton(TOUCH))
play.waitFor("the touch's description", function()
    return Zorbelin_GetCurrentScreenName() == "SPELL_DESCRIPTION" and shown("name") == TOUCH
end, PATIENCE)
play.check(shown("description"):find(TOUCH_ABOUT, 1, true), "its description: " .. shown("description"))
display.keep("campaign_ability_details")
menus.click("spellDescriptionDone")
play.waitFor("the world", function() return not Zorbelin_IsMenuOnStack("SPELL_DESCRIPTION") end, PATIENCE)
play.quit()
