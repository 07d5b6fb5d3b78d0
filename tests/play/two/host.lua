-- The host of play.two: a new game, hosted through the connection screen with a password. It lets the player who joins
-- make characters, gives that player the second slot and makes the first slot's character itself; once both are
-- ready, the game may start.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

local CLIENT_PLACE = 2 -- the client's place in the lobby's list of players
local MODIFY_CHARS = 7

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

-- The client may make its character, in the second slot.
session.grant(CLIENT_PLACE, MODIFY_CHARS)
session.assign(2, CLIENT_PLACE)
play.waitFor("the second slot given", function() return session.slot(2).controlled == "Clio" end)
together.tell("slot_given")

-- The first slot's character is the host's own, made here.
session.create(1)
session.make("Hale")
menus.waitForTop("MULTIPLAYER")
session.ready(1)

together.await("client_ready", 36000)
play.waitFor("the client's character ready", function() return session.slot(2).ready end)
play.check(session.slot(2).name:find("Clio", 1, true), "the second slot holds " .. session.slot(2).name)
display.keep("two_host_ready")
play.waitFor("the start", function() return multiplayer.donebuttonclickable end)

-- The host starts; the client follows by itself, and both come to the world.
menus.click("mpStart")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("host_started")
