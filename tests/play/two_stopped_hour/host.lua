-- The host of play.two_stopped_hour: a new game with a player who joins it. Hale, the host's character, drinks the
-- draught of the stopped hour, made in his pack by the console: the picture greys here while the hour stands, and
-- the client's character, sent off by her player while it does, waits for it to go on.
-- display

local display = require "display"
local play = require "play"
local session = require "session"
local together = require "together"
local two_orders = require "two_orders"

local HALE = 0 -- the host's character, by its portrait

session.hostNewGame()
together.await("client_in_the_world", 3600)

two_orders.run('C:CreateItem("POTSTOP",1,0,0,0)')
local green = display.greenness()
together.await("client_watches_clio", 3600)
two_orders.run(('C:Eval("UseItem(\\"POTSTOP\\",Myself)", %d)'):format(HALE))
play.waitFor("the grey of the stopped hour", function()
    play.frames(3)
    return display.greenness() < green / 4
end, 300)
together.tell("host_stopped_the_hour")
play.waitFor("the colours again", function()
    play.frames(3)
    return display.greenness() > green / 2
end, 300)
together.await("client_saw_clio_walk", 3600)
