-- The third machine of play.three_parting: it joins by the address after the client, and its player may lead the
-- party out of an area. Cato goes off the village's west edge, and the world map opens for her player to pick the
-- way; before she picks, the client's player puts her player out of the session: back on the connection screen, it is
-- told that the session has ended.
-- display

local menus = require "menus"
local play = require "play"
local session = require "session"
local three = require "three"
local together = require "together"
local two_travel = require "two_travel"

session.joinByAddress()
together.await("host_on_the_road", 7200)
together.await("client_on_the_road", 7200)
two_travel.walk(three.PORTRAIT.third, "Cato", two_travel.FURTHER_ON_THE_ROAD)
play.choose(three.PORTRAIT.third)
Zorbelin_OnPortraitDblClick(three.PORTRAIT.third)
play.frames(3)
play.clickGround(two_travel.VILLAGE_WEST_EDGE)
menus.waitForTop("WORLD_MAP")
play.check(worldMapScreen:IsTravelButtonVisible(), "the map is not open for this player's journey")
together.tell("third_at_the_map")

together.await("client_put_cato_out", 3600)
three.awaitTheEnd()
together.tell("third_put_out")
