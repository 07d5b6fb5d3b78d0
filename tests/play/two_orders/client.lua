-- The client of play.two_orders: it joins the host's game and hears the village go quiet and sing again by the
-- host's script lines. A line of its own, typed into its console, waits until the host has answered that every
-- machine has come to the same point, and then sends this player's character off: the host sees her arrive.
-- display

local play = require "play"
local session = require "session"
local together = require "together"
local two_orders = require "two_orders"

local CLIO = 1 -- this player's character, by its portrait

session.joinByAddress()
play.waitFor("the village's song", function() return two_orders.song() == two_orders.VILLAGE_SONG end, 600)
together.tell("client_hears_the_village")
together.await("host_hears_the_village", 3600)

-- The host's lines silence the village here too, and give its song back.
together.await("host_silenced_the_village", 3600)
play.waitFor("the village to go quiet", function() return two_orders.song() == two_orders.NO_SONG end, 600)
together.tell("client_heard_the_silence")
together.await("host_gave_the_song_back", 3600)
play.waitFor("the village's song again", function() return two_orders.song() == two_orders.VILLAGE_SONG end, 600)
together.tell("client_heard_the_song_again")

-- The first line asks the host; the second waits for its answer, and then walks.
local at = session.whereStands(CLIO)
local spot = {x = at.x + 120, y = at.y}
two_orders.run(('C:Eval("MultiPlayerSynch()", %d)'):format(CLIO))
two_orders.run(('C:Eval("MultiPlayerSynch()\\nMoveToPoint([%d.%d])", %d)'):format(spot.x, spot.y, CLIO))
play.waitFor("Clio at the spot", function() return two_orders.near(session.whereStands(CLIO), spot) end, 600)
together.put("clio_sent", ("{x = %d, y = %d}"):format(spot.x, spot.y))
together.await("host_saw_clio_walk", 3600)
