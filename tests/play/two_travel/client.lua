-- The client of play.two_travel: allowed to lead the party out of an area, its character takes the party down into
-- the inn's cellar through the door, where the host's character waits and opens the cellar's inner door, which opens
-- here too; the host brings the party up again. Then its character goes off the village's west edge: the world map
-- opens for this player to pick from, closes again here and on the host, and opens once more; the crossroads picked,
-- both parties arrive there, four hours on, each character at its own place. The old wall's secret door, which the
-- host's character sees there, lights up on this screen too.
-- display

local crossroads = require "crossroads"
local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local two_travel = require "two_travel"
local worldMap = require "world_map"

local CLIO = 1 -- this player's character, by its portrait

session.joinByAddress()

-- Down through the cellar's door, once the host's character waits by it: the host lets the party go, and both
-- machines go down.
together.await("host_by_the_door", 7200)
play.choose(CLIO)
play.clickOn("Exit", true)
two_travel.arrive({"Clio", "Hale"}, two_travel.CELLAR_ARRIVAL, "the cellar")
display.keep("two_travel_client_cellar")
together.tell("client_in_the_cellar")
together.await("host_in_the_cellar", 3600)

-- The host's character opens the cellar's inner door, and this machine shows it open.
local shut = play.pointerOnDoor("CELLDOOR")
together.tell("client_watches_the_cellar_door")
together.await("host_opened_the_cellar_door", 3600)
play.waitFor("the cellar door to open here", function() return play.pointerOnDoor("CELLDOOR") ~= shut end, 600)
together.tell("client_saw_the_cellar_door_open")

-- The host's character leads the party up again, and this machine follows.
two_travel.arrive({"Clio", "Hale"}, two_travel.VILLAGE_ARRIVAL, "the village")
together.tell("client_in_the_village")
together.await("host_in_the_village", 3600)

-- Along the west road, where the host's character waits, and off the edge: the map opens for this player.
together.await("host_on_the_road", 7200)
two_travel.walk(CLIO, "Clio", two_travel.FURTHER_ON_THE_ROAD)
local function offTheEdge()
    play.choose(CLIO)
    Zorbelin_OnPortraitDblClick(CLIO)
    play.frames(3)
    play.clickGround(two_travel.VILLAGE_WEST_EDGE)
    menus.waitForTop("WORLD_MAP")
end
offTheEdge()
play.check(worldMapScreen:IsTravelButtonVisible(), "the map is not open for this player's journey")
display.keep("two_travel_client_map")
together.tell("client_at_the_map")
together.await("host_saw_the_map", 3600)

-- Closed here, the map closes on the host too.
display.click("worldMapDone")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("client_closed_the_map")
together.await("host_saw_the_map_close", 3600)

-- Once more, and the crossroads picked: both parties go there.
offTheEdge()
local setOut = timer:GetCurrentTime()
together.tell("client_at_the_map_again")
together.await("host_saw_the_map_again", 3600)
worldMap.click(worldMap.CROSSROADS)
play.waitFor("the crossroads to be picked", function() return worldMapScreen:IsTravelButtonClickable() end, 60)
display.click("worldMapTravel")
two_travel.awaitTheCrossroads(setOut)
two_travel.atTheirPlaces()
-- The host keeps the session's one autosave.
play.check(not play.read(play.home("mpsave/000000000-Autosave/TAVOSH.GAM")), "an autosave on the client")
together.tell("client_at_the_crossroads")
together.await("host_at_the_crossroads", 3600)

-- The old wall's secret door, which the host's character sees from the bend of the east road, lights up here too.
local door = crossroads.oldDoorOnScreen(crossroads.BACK_EAST)
play.equal(crossroads.oldDoorOutline(door), 0, "the outline's pixels before the door is seen")
together.tell("client_watches_the_wall")
play.waitFor("the door's outline", function() return crossroads.oldDoorOutline(door) >= crossroads.OUTLINED end,
    3600)
together.tell("client_saw_the_outline")
