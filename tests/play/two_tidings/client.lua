-- The client of play.two_tidings: it joins the host's game. The words that the host's line has Clio say over her head
-- come into the log here too; the village that the host's line forbids saving in refuses this player a rest, until
-- the host's next line allows it and the rest is given. Hale's clothes, changed on the host's record of him, change
-- here too; rain that the host's line brings darkens the village here as well, until its next line clears the sky;
-- and Hale, whose nerve a draught breaks on the host, is marked in yellow on this area map too while it lasts.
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

session.joinByAddress()
together.tell("client_in_the_world")

-- The words said over Clio's head at the host's line.
play.waitFor("Clio's words in the log", function() return log.said(two_tidings.WORDS) end, 600)
display.keep("two_tidings_client_words")
together.tell("client_logged_the_words")
together.await("host_logged_the_words", 3600)

-- No rest in a village where the host's line forbids saving; once its next line allows it, a rest is given.
together.await("host_forbade_saving", 3600)
play.frames(two_tidings.NEWS_FRAMES)
two_tidings.refusedRest()
together.tell("client_was_refused")
together.await("host_allowed_saving", 3600)
play.frames(two_tidings.NEWS_FRAMES)
local beforeTheRest = timer:GetCurrentTime()
display.focus()
display.send("key r")
two_tidings.nightPassed(beforeTheRest)
together.tell("client_rested")

-- Hale's clothes, changed on the host's record of him, change here too.
local before = session.lookAtFigure(HALE)
together.tell("client_watches_hale")
together.await("host_dressed_hale", 3600)
play.waitFor("Hale's new clothes", function() return two_orders.figureChanged(before, HALE) end, 20)
display.keep("two_tidings_client_clothes")
together.tell("client_saw_the_clothes")


-- The rain that the host's line brings darkens the village here too, until its next line clears the sky. A game that
-- this program played before it joined has left no rain of its own behind.
local clear = two_tidings.light()
together.tell("client_watches_the_sky")
two_tidings.seeSky("the rain", clear, true, two_tidings.OTHERS_FRAMES)
together.tell("client_saw_the_rain")
together.await("host_cleared_the_sky", 3600)
two_tidings.seeSky("the sky clear", clear, false, two_tidings.OTHERS_FRAMES)
together.tell("client_saw_the_sky_clear")

-- Hale, whose nerve the host's draught of dread breaks, is marked in yellow on this area map too, until his courage
-- comes back.
village_map.open()
local ground = two_tidings.yellowOnTheMap()
together.tell("client_watches_the_map")
two_tidings.seeNerve(ground, true, two_tidings.OTHERS_FRAMES)
together.await("host_saw_him_afraid", 3600)
two_tidings.seeNerve(ground, false, two_tidings.OTHERS_FRAMES)
village_map.close()
together.tell("client_saw_him_steady")
