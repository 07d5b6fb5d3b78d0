-- The client of play.two_heartened: it joins the host's game, and its character, Clio, is heartened by the spell that
-- the host's character casts at her: its effect comes to this machine, which keeps her, and her most hit points rise
-- by ten. Her player's line lays the unheartening on her, which takes off whatever the heartening gave, found by that
-- spell's name: the effect that came from the host knows its spell here, and goes, and her hit points are as they were.
-- display

local play = require "play"
local session = require "session"
local together = require "together"
local two_orders = require "two_orders"

local CLIO = 1 -- this player's character, by her portrait
local HEARTENING = 10 -- hit points

local function most() return select(2, play.hitPoints(CLIO)) end

session.joinByAddress()
local own = play.waitFor("Clio's hit points", most, 600)
together.tell("client_knows_her_hit_points")
play.waitFor("Clio heartened", function() return most() == own + HEARTENING end, 1200)
print(("Clio's most hit points rose from %d to %d here"):format(own, most()))
together.await("host_saw_clio_heartened", 3600)

two_orders.run(('C:Eval("ApplySpellNamed(\\"WL3UNHL\\",Myself)", %d)'):format(CLIO))
play.waitFor("Clio as she was", function() return most() == own end, 600)
together.tell("client_unheartened_clio")
together.await("host_saw_clio_as_she_was", 3600)
