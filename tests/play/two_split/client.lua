-- The client of play.two_split: its character asks the innkeeper for the way down to the cellar and goes down alone,
-- the host agreeing to it; then the host's character follows, and both stand in the cellar.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local talk = require "talk"
local together = require "together"
local two_travel = require "two_travel"

local CLIO = 1
local SHOW_THE_WAY = "Show us the way down to the cellar."

session.joinByAddress()
together.await("host_by_the_inn", 7200)

talk.to("innkeep", CLIO)
talk.answer(SHOW_THE_WAY)
menus.waitForTop("WORLD_ACTIONBAR")
two_travel.arrive({"Clio"}, two_travel.CELLAR_ARRIVAL, "the cellar")
display.keep("two_split_client_alone")
together.tell("client_went_down")
together.await("host_stayed", 3600)

-- The host's character follows her down.
together.await("host_went_down", 7200)
two_travel.arrive({"Clio", "Hale"}, two_travel.CELLAR_ARRIVAL, "the cellar")
together.tell("client_saw_both")
