-- The client of play.two: it writes a character of the first start's game to a file, joins by the address, is asked
-- for the password after a refusal and admitted, and imports that character into the slot that the host gives it.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

session.export("CLIO")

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
display.keep("two_client_lobby")

together.await("slot_given")
session.create(2)
session.import("CLIO", "Clio")
menus.waitForTop("MULTIPLAYER")
session.ready(2)
together.tell("client_ready")
play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, 36000)
together.await("host_started")
