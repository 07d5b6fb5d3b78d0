-- The end of the journey, by clicks, in the village. The thief points the basilisk's wand at the fighter's portrait:
-- the protagonist turns to stone, the party mourns him, the world stops and, a few seconds on, the death panel says
-- that the journey ends here and offers two ways on. Loading a game opens the list of saved games, and the one picked
-- brings the party back whole; the second time, quitting leads to the title.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF = 0, 2 -- the portrait slots
local WAND = "Basilisk's wand"
local SAVED_GAME = "Alder Ford"
local PATIENCE = 900 -- frames: the fall, and the countdown after it

-- The protagonist turned to stone, the world goes quiet and the panel comes up, over a world that no longer runs.
local function theJourneyEnds(picture)
    play.choose(THIEF)
    menus.click(play.actionBarButton(WAND))
    play.frames(3)
    Zorbelin_OnPortraitLClick(FIGHTER)
    play.waitFor("the death panel", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DEATH" end, PATIENCE)
    play.check(menus.waitForText("Your journey ends here"), "the death panel's heading")
    play.check(menus.waitForText("Load a game"), "the death panel's choice to load")
    play.check(menus.waitForText("Back to the title"), "the death panel's choice to quit")
    local now = Zorbelin_GetGameTicks()
    play.frames(30)
    play.equal(Zorbelin_GetGameTicks(), now, "the game's time behind the death panel")
    display.keep(picture)
end

quest.begin()
theJourneyEnds("party_death_panel")
menus.click("deathLoad")
menus.waitForTop("LOAD")
menus.select(SAVED_GAME)
menus.click("loadConfirm")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
play.equal(game:GetNumCharacters(), quest.partyAtTheStart, "the party of the loaded game")
local now, most = play.hitPoints(FIGHTER)
play.equal(now, most, "the loaded fighter's hit points")

theJourneyEnds("party_death_again")
menus.click("deathQuit")
menus.waitForTop("START")
display.keep("party_death_title")
play.quit()
