-- The host of play.two_tidings: a new game joined by a player. A script line here has Clio say a line over her head,
-- which both logs keep; another forbids saving in the village, so that neither player may rest there, and a third
-- allows it again, and the client's rest is given. Hale gets other clothes on his record, and his figure changes on both
-- machines. Rain that a line here brings darkens the village on both, until the next line clears the sky. Hale drinks
-- a draught of dread: the area map marks him in yellow on both machines while his nerve is broken, and in green again
-- once his courage is back.
-- display

local display = require "display"
local log = require "log"
local play = require "play"
local session = require "session"
local together = require "together"
local two_orders = require "two_orders"
local two_tidings = require "two_tidings"
local village_map = require "village_map"

local HALE = 0 -- the host's character, by its portrait

session.hostNewGame()
together.await("client_in_the_world", 3600)

-- A line that the host's script has Clio say over her head: the log keeps it, here and there.
local strref = two_orders.strrefOf(two_tidings.WORDS)
two_orders.run(('C:Eval("DisplayStringOverhead(Player2,%d)")'):format(strref))
play.waitFor("Clio's words in the log", function() return log.said(two_tidings.WORDS) end, 300)
together.tell("host_logged_the_words")
together.await("client_logged_the_words", 3600)

-- The village forbids saving, and so resting, on both machines; then allows it again, and the client's rest is given.
two_orders.run('C:Eval("SetAreaFlagBits(1)")')
two_tidings.refusedRest()
together.tell("host_forbade_saving")
together.await("client_was_refused", 3600)
two_orders.run('C:Eval("ClearAreaFlagBits(1)")')
play.frames(two_tidings.NEWS_FRAMES)
local beforeTheRest = timer:GetCurrentTime()
together.tell("host_allowed_saving")
two_tidings.nightPassed(beforeTheRest)
together.await("client_rested", 3600)
-- The rest holds the world until both machines have woken.
two_orders.goOn()

-- Other clothes for Hale on his record: his clothes and their trim, of a green from the palette's middle. His figure
-- here changes, and the client's player sees it change too.
together.await("client_watches_hale", 3600)
local before = session.lookAtFigure(HALE)
two_tidings.dress(HALE, "Hale")
play.waitFor("Hale's new clothes", function() return two_orders.figureChanged(before, HALE) end, 20)
display.keep("two_tidings_host_clothes")
together.tell("host_dressed_hale")
together.await("client_saw_the_clothes", 3600)


-- Rain begins at a line here: the village darkens under it on both machines, and clears at the next line.
together.await("client_watches_the_sky", 3600)
local clear = two_tidings.light()
two_orders.run("C:SetWeather(1)")
two_tidings.seeSky("the rain", clear, true)
together.tell("host_brought_rain")
together.await("client_saw_the_rain", 3600)
two_orders.run("C:SetWeather(0)")
two_tidings.seeSky("the sky clear", clear, false)
together.tell("host_cleared_the_sky")
together.await("client_saw_the_sky_clear", 3600)

-- Hale drinks a draught of dread, made in his pack by the console: his nerve breaks, and the area map marks him in
-- yellow here and on the client's, until his courage comes back twenty seconds on.
together.await("client_watches_the_map", 3600)
village_map.open()
local ground = two_tidings.yellowOnTheMap()
village_map.close()
two_orders.run('C:CreateItem("POTDRED",1,0,0,0)')
two_orders.run('C:Eval("UseItem(\\"POTDRED\\",Myself)", 0)')
village_map.open()
two_tidings.seeNerve(ground, true, 300)
together.tell("host_saw_him_afraid")
two_tidings.seeNerve(ground, false, 3000)
village_map.close()
together.await("client_saw_him_steady", 3600)
