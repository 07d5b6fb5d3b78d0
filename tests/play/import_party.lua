-- A whole party brought from a saved game into a campaign. With the orchard walk chosen on the title, the start
-- screen's import opens the saved games; the player's own save gives the new game its party of four, its purse and
-- the campaign's mark of a party come from elsewhere, and the game begins in the campaign once its difficulty is
-- chosen.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"

local PARTY = {"Brann", "Isolde", "Corvin", "Maren"} -- the saved party, in its order
local PURSE = 600 -- what the saved party carries
local ORCHARD = 3 -- what the start screen says of the orchard walk
local FROM_IMPORT = "ORCHARD_fromimport"

local function portraitName(slot) return (Zorbelin_GetPortraitTooltip(slot) or ""):match("^[^\n]*") end

menus.waitForTop("START")
display.focus()
menus.click("startCampaigns")
menus.waitForTop("START_CAMPAIGN_SELECT")
menus.click("campaignOrchard")
play.waitFor("the orchard walk", function() return startEngine:GetCampaign() == ORCHARD end, 300)
menus.click("campaignDone")
menus.waitForTop("START")

-- What the title's import does: a new game, its first place to be filled from a saved game.
startEngine:OnImportCharacterButtonClick()
menus.waitForTop("LOAD")
play.equal(#_G.savedGames(), 1, "the saved games offered")
menus.click("loadConfirm")
menus.waitForTop("CHARGEN_DIFFICULTY")
menus.click("difficultyNormal")
play.waitFor("the first area", function() return e:GetActiveEngine() == worldScreen end, 1800)
menus.waitForTop("WORLD_ACTIONBAR")
display.keep("import_party")

play.equal(game:GetNumCharacters(), #PARTY, "the party's size")
for slot, name in ipairs(PARTY) do play.equal(portraitName(slot - 1), name, "the portrait " .. slot) end
-- The new game's own gold, rolled as it begins, comes on top.
play.check(game:GetPartyGold() > PURSE, "the party's gold is " .. game:GetPartyGold())
play.equal(Zorbelin_GetScriptVarInt(FROM_IMPORT), 1, FROM_IMPORT)
play.quit()
