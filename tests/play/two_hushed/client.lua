-- The client of play.two_hushed: it joins the host's game, whose lines have the acolyte say her words of mending, hold
-- her tongue and say them again: this log has them as the host's does, once before she is hushed and once after.
-- display

local play = require "play"
local session = require "session"
local together = require "together"
local two_hushed = require "two_hushed"

session.joinByAddress()
together.tell("client_in_the_world")

together.await("host_heard_her", 3600)
two_hushed.awaitTimes(1, "her words")
together.tell("client_heard_her")

together.await("host_hushed_her", 3600)
play.frames(two_hushed.QUIET)
play.equal(two_hushed.times(), 1, "the times the log has her words while she holds her tongue")
together.tell("client_found_her_hushed")

together.await("host_heard_her_again", 3600)
two_hushed.awaitTimes(2, "her words once she may speak again")
together.tell("client_heard_her_again")
