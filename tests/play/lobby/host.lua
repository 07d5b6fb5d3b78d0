-- The host of play.lobby: a new game with a password, hosted in the online lobby; the player who joins makes a
-- character as in a game by address, the host starts the game, sees the client's character walk, and quits the game
-- from the world.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

local SESSION_ENDED = 0xF00000 + 1186
local CLIENT_PLACE = 2 -- the client's place in the lobby's list of players
local MODIFY_CHARS = 7
local VILLAGERS = {"elder", "smith", "innkeep", "acolyte", "gardener", "fisher"}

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

-- As in a game by address: the client makes its character in the second slot, the host its own in the first.
session.grant(CLIENT_PLACE, MODIFY_CHARS)
session.assign(2, CLIENT_PLACE)
play.waitFor("the second slot given", function() return session.slot(2).controlled == "Clio" end)
together.tell("slot_given")
session.create(1)
session.make("Hale")
menus.waitForTop("MULTIPLAYER")
session.ready(1)
together.await("client_ready", 36000)
play.waitFor("the client's character ready", function() return session.slot(2).ready end)
play.check(session.slot(2).name:find("Clio", 1, true), "the second slot holds " .. session.slot(2).name)
play.waitFor("the start", function() return multiplayer.donebuttonclickable end)
display.keep("lobby_host_ready")

-- The host starts; the client follows by itself, and both come to the world.
menus.click("mpStart")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("host_started")

-- The client's character walks to a spot by a click on the client: then both see everybody where the other does.
together.await("walked", 3600)
session.agreeWhereEverybodyIs("host_sees", "client_sees", 2, VILLAGERS)
display.keep("lobby_host_walked")
together.await("client_in_world", 36000)

-- The host quits the game from its escape menu, and is back on the session's page, told that the session has ended;
-- its room goes with its connection to the lobby, while the program runs on until the client has seen the room gone.
display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escQuit")
play.waitFor("the end of the session", function() return Zorbelin_GetCurrentScreenName() == "POPUP_INFO" end, 3600)
play.equal(TEXT_popup_info, SESSION_ENDED, "the message")
menus.click("popupInfoDone")
menus.waitForTop("CONNECTION")
together.tell("host_left")
together.await("client_done", 7200)
