-- The host of play.three_parting: a new game, joined by two players, the first of whom may lead the party and the
-- second lead it out of an area. Hale and Clio wait on the west road, and Cato goes off the village's edge: the world
-- map opens on every machine for the third's player to pick the way, and the host can pick nothing on it. The client's
-- player puts the third out of the session while the map is open, and the host picks the way now: the crossroads,
-- where the party arrives, Cato with it, four hours on, on both machines that are left.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local three = require "three"
local together = require "together"
local two_travel = require "two_travel"
local worldMap = require "world_map"

local AREA_TRANSITION = 1 -- the permission of leading the party out of an area
local LEADER = 6 -- the permission of leading the party

session.hostNewGame({[2] = {LEADER}, [3] = {AREA_TRANSITION}})
two_travel.walk(three.PORTRAIT.host, "Hale", two_travel.ON_THE_WEST_ROAD)
together.tell("host_on_the_road")

together.await("third_at_the_map", 7200)
menus.waitForTop("WORLD_MAP")
local setOut = timer:GetCurrentTime()
worldMap.click(worldMap.CROSSROADS)
play.frames(30)
play.check(not worldMapScreen:IsTravelButtonClickable(), "the host picked a place on the third's map")
together.tell("host_at_the_map")

-- Her player gone, the way is the host's to pick.
together.await("third_put_out", 3600)
play.waitFor("the crossroads picked by the host", function()
    worldMap.click(worldMap.CROSSROADS)
    play.frames(10)
    return worldMapScreen:IsTravelButtonClickable()
end, 60)
display.click("worldMapTravel")
two_travel.awaitTheCrossroads(setOut)
play.check((Zorbelin_GetPortraitTooltip(three.PORTRAIT.third) or ""):find("Cato", 1, true), "Cato left the party")
together.tell("host_at_the_crossroads")
together.await("client_at_the_crossroads", 3600)
