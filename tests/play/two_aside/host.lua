-- The host of play.two_aside: a new game with a player who joins it. A line here sends Wat the dicer, whom this machine
-- keeps, to talk with Clio, the client's character, in a talk that the world does not stop for: it opens on her
-- player's machine, where she answers him, and not here, where the game goes on meanwhile.
-- display

local play = require "play"
local session = require "session"
local together = require "together"
local two_aside = require "two_aside"
local two_orders = require "two_orders"

session.hostNewGame()
together.await("client_in_the_world", 3600)

two_orders.run(('C:Eval("ActionOverride(\\"dicer\\",StartDialog(\\"%s\\",Player2))")'):format(two_aside.TALK))
together.tell("host_sent_wat")
local began = Zorbelin_GetGameTicks()
together.await("client_talked_with_wat", 7200)
play.check(Zorbelin_GetGameTicks() > began, "the clock stood still here while they talked")
play.check(not two_aside.said(two_aside.GREET), "Wat's greeting shown here")
