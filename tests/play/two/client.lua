-- The client of play.two: it joins by the address, is asked for the password after a refusal, and is admitted.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local together = require "together"

menus.waitForTop("START")
menus.click("startMultiplayer")
menus.waitForTop("CONNECTION_WAITING_FOR_PROVIDER")
menus.click("providerDirect")
menus.waitForTop("CONNECTION_IP")
together.await("hosting")
connectionAddressEdit = " 127.0.0.1 "
menus.click("addressJoin")
-- A typed address carries no word of a password: the host's refusal asks for one.
menus.waitForTop("CONNECTION_PASSWORD")
display.keep("two_client_password")
connectionPasswordPasswordEdit = "secret"
menus.click("passwordJoin")
play.waitFor("the lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end)
together.tell("joined")
play.waitFor("the host in the lobby", function() return mpPlayers[1] and mpPlayers[1].name == "Hosta" end)
together.await("host_saw_client")
display.keep("two_client_lobby")
together.tell("client_done")
