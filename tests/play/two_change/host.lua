-- The host of play.two_change: a new game with a player who joins it. From the world the key of character arbitration
-- opens the lobby here, and its Change the party opens the party's places to change: the client's machine follows
-- into the lobby by itself. The party goes back to the world as it is, on both machines. Then the client, who may
-- change the party too, asks for it from its own lobby: the host's machine goes to the lobby by itself, and the host
-- takes the party back to the world once more.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

local PATIENCE = 600 -- frames
local MODIFY_CHARS = 7 -- the permission of changing the party's characters

session.hostNewGame({MODIFY_CHARS})
together.await("client_in_the_world", 3600)

display.focus()
display.send("key n")
menus.waitForTop("MULTIPLAYER")
play.waitFor("Change the party offered", function() return _G.mpInGame() end, PATIENCE)
menus.click("mpModify")
play.waitFor("the party's places open", function() return session.slot(1).readyclickable end, PATIENCE)
together.tell("host_opened_the_party")
together.await("client_in_the_lobby", 3600)

play.waitFor("the way back to the world", function() return _G.multiplayer.donebuttonclickable end, PATIENCE)
menus.click("mpStart")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("host_back_in_the_world")
together.await("client_back_in_the_world", 3600)

-- The client asks to change the party: the host's world gives way to the lobby, with the party's places open.
together.await("client_asked_to_change", 3600)
play.waitFor("the lobby for the client's change", function()
    return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" and session.slot(1).readyclickable
end, 3600)
play.waitFor("the way back to the world", function() return _G.multiplayer.donebuttonclickable end, PATIENCE)
menus.click("mpStart")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("host_back_again")
together.await("client_back_again", 3600)

