-- The client of play.two_aside: it joins the host's game, whose line sends Wat the dicer to talk with this player's
-- character, Clio. The talk, which the world does not stop for, opens here: Wat greets her, and she takes her leave.
-- display

local play = require "play"
local session = require "session"
local talk = require "talk"
local together = require "together"
local two_aside = require "two_aside"

session.joinByAddress()
together.tell("client_in_the_world")

together.await("host_sent_wat", 3600)
play.waitFor("Wat's greeting", function() return two_aside.said(two_aside.GREET) end, 1800)
talk.answer(two_aside.BYE)
talk.over()
together.tell("client_talked_with_wat")
