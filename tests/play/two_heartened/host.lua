-- The host of play.two_heartened: a new game with a player who joins it. Hale, the host's character, casts the
-- heartening at Clio, the client's character, whose machine keeps her: the spell's effect goes to her machine, and her
-- most hit points rise by ten on both. Her player's line then lays the unheartening on her, which finds what the
-- heartening gave by that spell's name, there where the effect came to: she is as she was, on both machines.
-- display

local play = require "play"
local session = require "session"
local together = require "together"
local two_orders = require "two_orders"

local HALE, CLIO = 0, 1 -- the host's character and the client's, by their portraits
local HEARTENING = 10 -- hit points

local function most() return select(2, play.hitPoints(CLIO)) end

session.hostNewGame()
together.await("client_knows_her_hit_points", 3600)
local own = most()
two_orders.run(('C:Eval("ReallyForceSpellNamed(\\"WL3HALE\\",Player2,1)", %d)'):format(HALE))
play.waitFor("Clio heartened", function() return most() == own + HEARTENING end, 600)
print(("Clio's most hit points rose from %d to %d here"):format(own, most()))
together.tell("host_saw_clio_heartened")

together.await("client_unheartened_clio", 3600)
play.waitFor("Clio as she was", function() return most() == own end, 600)
together.tell("host_saw_clio_as_she_was")
