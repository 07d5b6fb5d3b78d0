-- The host of play.two_visuals: a new game joined by a player. A script line typed into the console here starts the
-- lamp's burst of sparks at the feet of the client's character: it plays out about her on this machine, and on the
-- client's too. Another has Hale float the acolyte's greeting above her, which both machines show.
-- display

local cheat_console = require "cheat_console"
local display = require "display"
local play = require "play"
local session = require "session"
local together = require "together"
local two_orders = require "two_orders"
local two_visuals = require "two_visuals"

local CLIO = 1 -- the client's character, by her portrait
local GREETING = "The ford's blessing on you. Are you hurt, or have you come to give?" -- the acolyte's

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

-- The acolyte's greeting, which a script line here has Hale float at a point above Clio: the words show there on both
-- machines, and fade.
local strref = two_orders.strrefOf(GREETING)
local words, quiet = two_visuals.wordsBefore()
together.await("client_watches_above", 3600)
cheat_console.run(('C:Eval("ActionOverride(Player1,DisplayStringPoint([%d.%d],%d))")'):format(spot.x,
    spot.y - two_visuals.ABOVE_THE_FEET, strref))
local shown = two_visuals.seeTheWords(words, quiet)
print(("the words changed %d pixels here, over %d by themselves"):format(shown, quiet))
together.tell("host_saw_the_words")
together.await("client_saw_the_words", 3600)
