-- The host of play.two_hushed: a new game with a player who joins it. A line here has the acolyte, whom this machine
-- keeps, say her words of mending: the log has them here and on the client's machine. Another line has her hold her
-- tongue, which both machines learn: called on again, she says nothing on either. Let speak once more, she says them
-- again on both.
-- display

local play = require "play"
local session = require "session"
local together = require "together"
local two_hushed = require "two_hushed"
local two_orders = require "two_orders"

local function speak()
    two_orders.run(('C:Eval("ActionOverride(\\"acolyte\\",VerbalConstant(Myself,%d))")'):format(two_hushed.PLACE))
end

local function mayBreakIn(allowed)
    two_orders.run(('C:Eval("ActionOverride(\\"acolyte\\",DialogInterrupt(%s))")'):format(allowed))
end

session.hostNewGame()
together.await("client_in_the_world", 3600)
play.equal(two_hushed.times(), 0, "the times the log has her words before the line")

speak()
two_hushed.awaitTimes(1, "her words")
together.tell("host_heard_her")
together.await("client_heard_her", 3600)

mayBreakIn("FALSE")
play.frames(30)
speak()
play.frames(two_hushed.QUIET)
play.equal(two_hushed.times(), 1, "the times the log has her words while she holds her tongue")
together.tell("host_hushed_her")
together.await("client_found_her_hushed", 3600)

mayBreakIn("TRUE")
play.frames(30)
speak()
two_hushed.awaitTimes(2, "her words once she may speak again")
together.tell("host_heard_her_again")
together.await("client_heard_her_again", 3600)
