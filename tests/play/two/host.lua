-- The host of play.two: a new game, hosted through the connection screen with a password.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local together = require "together"

menus.waitForTop("START")
menus.click("startMultiplayer")
-- No lobby provider was used last: the player picks the direct connection.
menus.waitForTop("CONNECTION_WAITING_FOR_PROVIDER")
menus.click("providerDirect")
-- A direct connection asks for an address to join; the host goes back to host instead.
menus.waitForTop("CONNECTION_IP")
menus.click("addressBack")
menus.waitForTop("CONNECTION")
connectionSessionNameEdit = "Village"
connectionSessionPasswordEdit = "secret"
display.keep("two_host_connection")
menus.click("connectionHostNew")
play.waitFor("the lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end)
together.tell("hosting")

together.await("joined")
play.waitFor("the client in the lobby", function() return mpPlayers[2] and mpPlayers[2].name == "Clio" end)
display.keep("two_host_lobby")
together.tell("host_saw_client")
together.await("client_done")
