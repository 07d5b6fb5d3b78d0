-- The host of play.two_travel: a new game, with the client allowed to lead the party from one area to another. The
-- client's character takes the party down into the inn's cellar through its door, which the host agrees to: both
-- machines go down. The host's character opens the cellar's inner door, which opens on the client's screen too. The
-- host's own character leads the party up again, and the client follows. Then the client leads it off the village's
-- west edge: the world map opens on both, the client's to pick from; it closes it once, which closes the host's, and
-- then picks the crossroads, where both parties arrive together, four hours on, each character at its own slot's
-- place. Each journey is saved on the host. There the host's character comes round the bend of the east road and sees
-- the old wall's secret door, whose outline lights up on both screens.
-- display

local crossroads = require "crossroads"
local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local two_travel = require "two_travel"
local villagers = require "villagers"
local worldMap = require "world_map"

local AREA_TRANSITION = 1 -- the permission of leading the party out of an area
local HALE = 0 -- the host's character, by its portrait

session.hostNewGame({AREA_TRANSITION})

-- Hale waits by the cellar's door for the client's character, who takes the party down.
two_travel.walk(HALE, "Hale", two_travel.BY_THE_CELLAR_DOOR)
together.tell("host_by_the_door")
two_travel.arrive({"Hale", "Clio"}, two_travel.CELLAR_ARRIVAL, "the cellar")
display.keep("two_travel_host_cellar")
together.tell("host_in_the_cellar")
together.await("client_in_the_cellar", 3600)

-- Hale opens the cellar's inner door, and it swings open on the client's screen too, though each machine loaded the
-- cellar in the middle of the game.
together.await("client_watches_the_cellar_door", 3600)
play.choose(HALE)
play.openDoor("CELLDOOR")
together.tell("host_opened_the_cellar_door")
together.await("client_saw_the_cellar_door_open", 3600)

-- Up again, by Hale: the host's own journey takes the client's party along.
play.choose(HALE)
play.clickOn("Exit", true)
two_travel.arrive({"Hale", "Clio"}, two_travel.VILLAGE_ARRIVAL, "the village")
together.tell("host_in_the_village")
together.await("client_in_the_village", 3600)

-- Hale waits on the west road; the client's character goes off the edge, and the world map opens here too, for the
-- client to pick from: the host has no journey of its own on it.
two_travel.walk(HALE, "Hale", two_travel.ON_THE_WEST_ROAD)
together.tell("host_on_the_road")
together.await("client_at_the_map", 7200)
menus.waitForTop("WORLD_MAP")
-- A click on the crossroads picks nothing here.
worldMap.click(worldMap.CROSSROADS)
play.frames(30)
play.check(not worldMapScreen:IsTravelButtonClickable(), "the host picked a place on the client's map")
display.keep("two_travel_host_map")
together.tell("host_saw_the_map")
-- The client closes its map, and the host's closes with it.
together.await("client_closed_the_map", 3600)
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("host_saw_the_map_close")

-- The map again, and the crossroads picked on the client: both parties go there, four hours.
together.await("client_at_the_map_again", 7200)
menus.waitForTop("WORLD_MAP")
local setOut = timer:GetCurrentTime()
local AUTOSAVE = play.home("mpsave/000000000-Autosave/TAVOSH.GAM")
local savedBefore = play.check(play.read(AUTOSAVE), "no autosave of the way down into the cellar")
together.tell("host_saw_the_map_again")
two_travel.awaitTheCrossroads(setOut)
two_travel.atTheirPlaces()
-- The host saves the game as the party sets out, whoever has picked the place.
play.check(play.read(AUTOSAVE) ~= savedBefore, "no autosave of the journey")
together.tell("host_at_the_crossroads")
together.await("client_at_the_crossroads", 3600)

-- Round the bend of the east road the host's character sees the old wall's secret door, whose outline lights up on
-- the client's screen too.
together.await("client_watches_the_wall", 3600)
_G.worldMessageBoxText = ""
play.clickGround(crossroads.PAST_THE_BEND)
play.waitFor("the door to be seen", function() return villagers.said(crossroads.DOOR_SEEN) end, 1800)
together.tell("host_saw_the_door")
together.await("client_saw_the_outline", 3600)
