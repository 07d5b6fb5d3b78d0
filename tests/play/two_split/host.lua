-- The host of play.two_split: a new game, joined by a player allowed to talk and to lead the party out of an area.
-- The innkeeper shows the client's character down to the cellar by the back stairs, alone, which the host agrees to;
-- then Hale asks the same and follows her, and both stand in the cellar on both machines.
-- display

local display = require "display"
local play = require "play"
local session = require "session"
local talk = require "talk"
local together = require "together"
local two_travel = require "two_travel"

local AREA_TRANSITION, DIALOG = 1, 2 -- permissions
local HALE = 0
local SHOW_THE_WAY = "Show us the way down to the cellar."

session.hostNewGame({AREA_TRANSITION, DIALOG})

-- Hale waits by the inn while the client's character goes down alone: he stays where he is, in the village.
two_travel.walk(HALE, "Hale", two_travel.BY_THE_CELLAR_DOOR)
together.tell("host_by_the_inn")
together.await("client_went_down", 7200)
-- The view follows her down; a double click on Hale's portrait brings it back to him.
play.frames(60)
Zorbelin_OnPortraitDblClick(HALE)
play.frames(30)
play.check(play.standsNear("Hale", two_travel.BY_THE_CELLAR_DOOR), "Hale has left the village")
together.tell("host_stayed")

-- Hale asks the innkeeper the same, and follows her down.
talk.to("innkeep", HALE)
talk.answer(SHOW_THE_WAY)
two_travel.arrive({"Hale", "Clio"}, two_travel.CELLAR_ARRIVAL, "the cellar")
display.keep("two_split_host_cellar")
together.tell("host_went_down")
together.await("client_saw_both", 3600)
