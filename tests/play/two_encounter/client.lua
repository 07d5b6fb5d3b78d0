-- The client of play.two_encounter: it joins by the address, and its character follows the host's along the west
-- road. The host's character leads the party over the map toward the crossroads, and the encounter that the host's
-- line forced stops the party in the copse here too, at once, with the notice of an encounter on the road.
-- display

local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local two_travel = require "two_travel"

local CLIO = 1 -- this player's character, by its portrait

session.joinByAddress()

together.await("host_on_the_road", 7200)
two_travel.walk(CLIO, "Clio", two_travel.FURTHER_ON_THE_ROAD)
together.tell("client_on_the_road")
menus.waitForTop("WORLD_MAP")
local setOut = timer:GetCurrentTime()
together.await("host_sets_out", 3600)
two_travel.awaitTheEncounter(setOut, true)
together.tell("client_in_the_copse")
together.await("host_in_the_copse", 3600)
