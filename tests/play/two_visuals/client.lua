-- The client of play.two_visuals: it joins the host's game and watches about its character's feet, where the host's
-- script line starts the lamp's burst of sparks: it plays out here too, though no line ran on this machine.
-- display

local play = require "play"
local session = require "session"
local together = require "together"
local two_visuals = require "two_visuals"

local CLIO = 1 -- this player's character, by her portrait

session.joinByAddress()

local spot = session.whereStands(CLIO)
two_visuals.centreOn(CLIO)
local before = two_visuals.patch()
local still = two_visuals.stillness(before)
together.put("client_watches", ("{x = %d, y = %d}"):format(spot.x, spot.y))
local seen = two_visuals.seeTheBurst(before, still)
print(("the burst lit %d pixels here, over %d by themselves"):format(seen, still))
together.tell("client_saw_the_burst")
together.await("host_saw_the_burst", 3600)
