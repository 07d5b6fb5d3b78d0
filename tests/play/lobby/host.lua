-- The host of play.lobby: a new game with a password, hosted in the online lobby, and left once the player is in.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local together = require "together"

-- The session's page is shown at once; the lobby is reached behind it.
local function lobbyReached() return Zorbelin_GetMenuItemByName("providerDirect") == nil end

menus.waitForTop("START")
menus.click("startMultiplayer")
menus.waitForTop("CONNECTION")
play.waitFor("the online lobby", lobbyReached, 3600)
connectionSessionNameEdit = "Village"
connectionSessionPasswordEdit = "secret"
menus.click("connectionHostNew")
play.waitFor("the party's lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end, 3600)
together.tell("hosting")

together.await("joined", 7200)
play.waitFor("the client in the lobby", function() return mpPlayers[2] and mpPlayers[2].name == "Clio" end, 3600)
display.keep("lobby_host")
together.tell("host_saw_client")

together.await("client_seen_host")
-- The host leaves by ending its program: its room goes with its connection to the lobby.
together.tell("host_left")
