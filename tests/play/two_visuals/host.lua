-- The host of play.two_visuals: a new game joined by a player. A script line typed into the console here starts the
-- lamp's burst of sparks at the feet of the client's character: it plays out about her on this machine, and on the
-- client's too.
-- display

local cheat_console = require "cheat_console"
local display = require "display"
local play = require "play"
local session = require "session"
local together = require "together"
local two_visuals = require "two_visuals"

local CLIO = 1 -- the client's character, by her portrait

session.hostNewGame()

-- Where she stands, as the client has it, and the patch about her feet here before the burst.
together.await("client_watches", 3600)
local spot = load("return " .. together.get("client_watches"))()
two_visuals.centreOn(CLIO)
local before = two_visuals.patch()
local still = two_visuals.stillness(before)
cheat_console.run(('C:Eval("CreateVisualEffect(\\"%s\\",[%d.%d])")'):format(two_visuals.BURST, spot.x, spot.y))
local seen = two_visuals.seeTheBurst(before, still)
display.keep("two_visuals_host_burst")
print(("the burst lit %d pixels here, over %d by themselves"):format(seen, still))
together.tell("host_saw_the_burst")
together.await("client_saw_the_burst", 3600)
