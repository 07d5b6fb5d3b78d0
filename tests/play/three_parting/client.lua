-- The client of play.three_parting: it joins by the address, and its player may lead the party. Clio waits on the west
-- road, and the world map opens here for the third's player to pick the way. Her player puts the third out of the
-- session, and the host picks the way: the party arrives at the crossroads, four hours on.
-- display

local menus = require "menus"
local play = require "play"
local session = require "session"
local three = require "three"
local together = require "together"
local two_travel = require "two_travel"

session.joinByAddress()
together.await("host_on_the_road", 7200)
two_travel.walk(three.PORTRAIT.client, "Clio", three.ALONG_THE_WEST_ROAD)
together.tell("client_on_the_road")

together.await("third_at_the_map", 7200)
menus.waitForTop("WORLD_MAP")
local setOut = timer:GetCurrentTime()
play.check(not worldMapScreen:IsTravelButtonClickable(), "the client may pick the third's way")
together.await("host_at_the_map", 3600)
three.putOut("Cato")
together.tell("client_put_cato_out")

two_travel.awaitTheCrossroads(setOut)
play.check((Zorbelin_GetPortraitTooltip(three.PORTRAIT.third) or ""):find("Cato", 1, true), "Cato left the party")
together.tell("client_at_the_crossroads")
together.await("host_at_the_crossroads", 3600)
