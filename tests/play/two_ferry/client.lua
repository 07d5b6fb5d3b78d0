-- The client of play.two_ferry: it looks at the world map, which draws no crossroads, until the host's character has
-- asked Wenna the fisher about the river; then the map draws it here too. The host has her row the party over: this
-- player's character comes to the crossroads with the host's, and Wenna stands there too.
-- display

local display = require "display"
local ferry = require "ferry"
local play = require "play"
local session = require "session"
local together = require "together"

local CLIO = 1 -- this player's character, by its portrait

session.joinByAddress()

local unknown = ferry.openTheWorldMap()
display.keep("two_ferry_client_unknown")
ferry.closeTheWorldMap()
together.tell("client_saw_no_crossroads")

together.await("host_told_of_the_crossroads", 7200)
local known = ferry.openTheWorldMap()
display.keep("two_ferry_client_map")
play.check(ferry.changed(unknown, known) >= ferry.SIGNPOST_PIXELS,
    "the map does not draw the crossroads told of on the host")
ferry.closeTheWorldMap()
together.tell("client_saw_the_crossroads")

-- The host's ferry takes this player's character along, and Wenna comes too.
together.await("host_at_the_crossroads", 7200)
play.waitFor("Clio at the crossroads", function()
    Zorbelin_OnPortraitDblClick(CLIO)
    play.frames(3)
    return play.standsNear("Clio", ferry.CROSSROADS_ARRIVAL)
end, 20)
play.waitFor("Wenna ashore", function() return play.standsNear("Wenna", ferry.WENNA_ASHORE) end, 20)
Zorbelin_LookAtObjectInWorld("fisher")
play.frames(10)
display.keep("two_ferry_client_crossroads")
together.tell("client_at_the_crossroads")
