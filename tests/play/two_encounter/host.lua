-- The host of play.two_encounter: a new game, joined by a player by the address. The host's line forces an encounter
-- on the party's next journey; its character leads the party off the village's west edge and over the map to the
-- crossroads, and both parties are stopped in the copse on the way, at once; the client, told by the host of an
-- encounter, says so.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local two_travel = require "two_travel"
local worldMap = require "world_map"

local console = require("cheat_console").run

local HALE = 0 -- the host's character, by its portrait

session.hostNewGame()
console('C:Eval("ForceRandomEncounter(\\"COPSE\\",\\"\\")")')

-- Hale on the west road, the client's character a few steps behind him, and off the edge: the map opens, for the
-- host to pick from.
two_travel.walk(HALE, "Hale", two_travel.ON_THE_WEST_ROAD)
together.tell("host_on_the_road")
together.await("client_on_the_road", 3600)
play.waitFor("the world map", function()
    play.choose(HALE)
    Zorbelin_OnPortraitDblClick(HALE)
    play.frames(3)
    play.clickGround(two_travel.VILLAGE_WEST_EDGE)
    return pcall(menus.waitForTop, "WORLD_MAP")
end, 3)
local setOut = timer:GetCurrentTime()
worldMap.click(worldMap.CROSSROADS)
play.waitFor("the crossroads to be picked", function() return worldMapScreen:IsTravelButtonClickable() end, 60)
together.tell("host_sets_out")
display.click("worldMapTravel")
two_travel.awaitTheEncounter(setOut, false)
together.tell("host_in_the_copse")
together.await("client_in_the_copse", 3600)
