-- A seventh character for a full party, by keys and clicks, in the village. The console's lines have two neighbours
-- join the party of four, and the party has its six; when the smith joins as well, the pick-party panel opens by
-- itself over a world that stands still: it offers everyone but the fighter, the smith last, says that one must stay
-- behind, and cannot be done before one has. The gardener is chosen to stay behind, and once the panel is done he
-- walks out of the party and the smith takes his place.
-- display
-- start: --set "Program Options" "Debug Mode" 1 --set "Program Options" Tooltips 1

local cheat_console = require "cheat_console"
local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FULL = 6
local GARDENER, SMITH = "Tobin", "Hilde the Smith"
local GARDENER_OFFERED, SMITH_OFFERED = 3, 5 -- after the mage, the thief and the priest, in the order they joined
local PATIENCE = 900 -- frames

local function join(name) cheat_console.run(('C:Eval([[ActionOverride("%s",JoinParty())]], 99)'):format(name)) end

local function portraitsName(name)
    for slot = 0, FULL - 1 do
        if (Zorbelin_GetPortraitTooltip(slot) or ""):find(name, 1, true) then return true end
    end
    return false
end

local function doneClickable() return Zorbelin_IsItemEnabled(Zorbelin_GetMenuItemByName("pickPartyDone")) end

quest.begin()

-- Two neighbours fill the party's places.
join("gardener")
join("fisher")
play.waitFor("a party of six", function() return game:GetNumCharacters() == FULL end, PATIENCE)
play.frames(60)
play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_ACTIONBAR", "the screen with the party full")

-- The seventh has no place: the panel comes, and the world waits for the player.
join("smith")
menus.waitForTop("WORLD_PICKPARTY")
play.equal(game:GetNumCharacters(), FULL, "the party while the smith waits")
play.check(menus.waitForText("The party is too large"), "the panel's heading")
play.check(menus.waitForText("Still to stay behind: 1"), "the count of those to stay behind")
display.keep("pick_party_seventh")
local now = Zorbelin_GetGameTicks()
play.frames(30)
play.equal(Zorbelin_GetGameTicks(), now, "the game's time behind the panel")
play.equal(worldScreen:GetPickPartyCharacterId(FULL), -1, "the panel's seventh")
local gardener, smith = worldScreen:GetPickPartyCharacterId(GARDENER_OFFERED), worldScreen:GetPickPartyCharacterId(SMITH_OFFERED)
play.check(gardener ~= -1 and smith ~= -1, "the gardener and the smith on the panel")
play.check(not doneClickable(), "the panel can be done while the smith has no place")

-- The gardener stays behind: the count is met, and the panel can be done.
menus.click("pickParty" .. GARDENER_OFFERED)
play.equal(worldScreen:GetPickPartyRemoveCharacterId(), gardener, "the chosen")
menus.click("pickPartyRemove")
play.check(menus.waitForText("Still to stay behind: 0"), "the count once he was chosen")
play.equal(worldScreen:GetPickPartyCharacterId(SMITH_OFFERED - 1), smith, "the smith, one place on")
play.waitFor("the panel's Done", doneClickable, 10)
menus.click("pickPartyDone")
menus.waitForTop("WORLD_ACTIONBAR")

play.waitFor("the smith in the party", function() return portraitsName(SMITH) end, PATIENCE)
play.check(not portraitsName(GARDENER), "the gardener's portrait stays")
play.equal(game:GetNumCharacters(), FULL, "the party once the smith has his place")
play.waitFor("the world to go on", function() return Zorbelin_GetGameTicks() > now end)
play.frames(60)
play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_ACTIONBAR", "the screen once the panel was done")
display.keep("pick_party_done")
play.quit()
