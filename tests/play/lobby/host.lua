-- The host of play.lobby: a new game with a password, hosted in the online lobby; the player who joins makes a
-- character as in a game by address, the host starts the game, sees the client's character walk, and quits the game
-- from the world.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"


-- The session's page is shown at once; the lobby is reached behind it.
session.hostInTheLobby("Village")

together.await("joined", 7200)
play.waitFor("the client in the lobby", function() return _G.mpPlayers[2] and _G.mpPlayers[2].name == "Clio" end, 3600)
display.keep("lobby_host")
together.tell("host_saw_client")

together.await("client_seen_host")

-- As in a game by address: the client makes its character in the second slot, the host its own in the first, and the
-- host starts; the client follows by itself, and both come to the world.
session.makeThePartyAndStart({}, "lobby_host_ready")

-- The client's character walks to a spot by a click on the client: then both see everybody where the other does.
session.seeTheClientWalk(2, session.VILLAGERS)
display.keep("lobby_host_walked")
together.await("client_in_world", 36000)

-- The host quits the game from its escape menu, and leaves its room so.
session.leaveTheRoom(function()
    display.send("key Escape")
    menus.waitForTop("ESC_MENU")
    menus.click("escQuit")
end)
