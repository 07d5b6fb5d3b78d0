-- The client of play.two_visuals: it joins the host's game and watches about its character's feet, where the host's
-- script line starts the lamp's burst of sparks: it plays out here too, though no line ran on this machine; and the
-- words that the host's next line floats above her show here as well.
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

-- The words that the host's line floats above her show here too, and fade.
local words, quiet = two_visuals.wordsBefore()
together.tell("client_watches_above")
local shown = two_visuals.seeTheWords(words, quiet)
print(("the words changed %d pixels here, over %d by themselves"):format(shown, quiet))
together.tell("client_saw_the_words")
together.await("host_saw_the_words", 3600)
