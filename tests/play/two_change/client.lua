-- The client of play.two_change: it joins the host's game, and once the host opens the party's places to change, this
-- machine leaves the world for the lobby by itself; it comes back to the world when the host's party does. Then this
-- player, who may change the party, opens the lobby and asks for the change: the host's machine follows into the
-- lobby, and both go back to the world.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

session.joinByAddress()
together.tell("client_in_the_world")

together.await("host_opened_the_party", 3600)
play.waitFor("the lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end, 600)
local name = tostring(session.slot(2).name)
play.check(name:find("Clio", 1, true), "Clio's place in the lobby holds " .. name)
together.tell("client_in_the_lobby")

together.await("host_back_in_the_world", 3600)
play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, 3600)
together.tell("client_back_in_the_world")

-- This player's own Change the party, which the host carries out.
display.focus()
display.send("key n")
menus.waitForTop("MULTIPLAYER")
play.waitFor("Change the party offered", function() return _G.mpInGame() end, 600)
menus.click("mpModify")
play.waitFor("the lobby of the change", function() return not _G.mpInGame() end, 3600)
together.tell("client_asked_to_change")
together.await("host_back_again", 3600)
play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, 3600)
together.tell("client_back_again")
