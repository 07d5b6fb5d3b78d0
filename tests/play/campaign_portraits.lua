-- The party's order and size in the campaign of engine mode 3, by the X server's mouse and by clicks. The
-- protagonist's portrait, dragged onto his companion's, stays where it is, and the game says why over him and in the
-- combat log; the companion's dragged onto his moves neither. Then his record sends her away: the pick-party panel
-- offers her alone, and once it is done she leaves him to go on alone.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Firstborn"
local COMPANION_SLOT = 1
local STAYS_FIRST = "You lead, and your place is first."
local PATIENCE = 600 -- frames

local function nameOn(slot) return (Zorbelin_GetPortraitTooltip(slot) or ""):match("^[^\n/]*") end

-- What the campaign floats over someone goes into the combat log as well; how often it holds the line.
local function told(text)
    local count = 0
    for line in _G.combatLogText():gmatch("[^\n]+") do
        if line:find(text, 1, true) then count = count + 1 end
    end
    return count
end

campaign_start.newGame(NAME)
play.frames(20)
play.clickGround({x = 680, y = 600})
play.waitFor("the companion to join", function() return game:GetNumCharacters() == 2 end, PATIENCE)
play.frames(30)
local companion = nameOn(COMPANION_SLOT)
play.check(nameOn(0):find(NAME, 1, true) and companion ~= "", "the portraits' names")

-- Neither way round does the protagonist give up the first place.
play.equal(told(STAYS_FIRST), 0, "the reasons before the drags")
display.dragPortrait(0, COMPANION_SLOT)
play.waitFor("the reason", function() return told(STAYS_FIRST) == 1 end, 60)
display.keep("campaign_portraits_refused")
display.dragPortrait(COMPANION_SLOT, 0)
play.frames(10)
play.check(nameOn(0):find(NAME, 1, true), "the protagonist left the first place: " .. nameOn(0))
play.equal(nameOn(COMPANION_SLOT), companion, "the companion's place")
play.equal(told(STAYS_FIRST), 2, "the reasons given")

-- His record reforms the party, and she stays behind.
play.choose(0)
display.send("key c")
menus.waitForTop("CHARACTER")
menus.click("recordReformParty")
menus.waitForTop("WORLD_PICKPARTY")
play.equal(worldScreen:GetPickPartyCharacterId(1), -1, "the panel's second")
play.check(worldScreen:GetPickPartyPortrait(0) ~= "", "her portrait on the panel")
display.keep("campaign_portraits_pick_party")
menus.click("pickParty0")
menus.click("pickPartyRemove")
menus.click("pickPartyDone")
play.waitFor("the panel to close", function() return not Zorbelin_IsMenuOnStack("WORLD_PICKPARTY") end, 60)
play.waitFor("her to leave", function() return game:GetNumCharacters() == 1 end, PATIENCE)
play.check(nameOn(0):find(NAME, 1, true), "the one left in the party: " .. nameOn(0))
play.quit()
