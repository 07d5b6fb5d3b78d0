-- The host of play.two_idle: a new game, joined by a player allowed to talk. While Hale waits by the inn, the client's
-- character goes to talk with the straw man, asking the host first, which lets her: she holds the one talk that the
-- game may have at a time. But the straw man has nothing to say, so no talk opens, and the host tells the client to
-- use the talk or give it back; it gives it back. Hale can then talk with the innkeeper, on both machines. Maud, who
-- comes over to talk the first time one of the party has spoken to the straw man, is taken to have done so already.
-- display

local play = require "play"
local session = require "session"
local talk = require "talk"
local together = require "together"
local two_travel = require "two_travel"

local DIALOG = 2 -- the permission of talking
local HALE = 0 -- the host's character, by its portrait

session.hostNewGame({DIALOG})
C:SetGlobal("StrawSpokenTo", "GLOBAL", 2)
two_travel.walk(HALE, "Hale", two_travel.BY_THE_CELLAR_DOOR)
together.tell("host_by_the_inn")

together.await("client_spoke_to_the_straw_man", 7200)
-- A second or so, for the host to tell the client to give back the talk that it holds unused.
play.frames(180)
play.check(Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR", "a talk opened with the straw man")

talk.to("innkeep", HALE)
play.waitFor("the innkeeper's greeting", function() return talk.said("A bed for the night") end, 600)
together.tell("host_talks")
together.await("client_watches", 3600)
talk.answer("Could you keep a few things for us?")
play.waitFor("the innkeeper's answer", function() return talk.said("The strongbox by the door is yours") end, 600)
talk.answer("Not tonight.")
talk.over()
together.tell("host_talked")
together.await("client_talked", 3600)
