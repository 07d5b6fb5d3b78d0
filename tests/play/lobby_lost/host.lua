-- The host of play.lobby_lost: it hosts a game in the online lobby and starts it, and plays on alone once the
-- lobby's chat server has died and taken the client with it.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

local CLIENT_PLACE = 2 -- the client's place in the lobby's list of players
local MODIFY_CHARS = 7

local function lobbyReached() return Zorbelin_GetMenuItemByName("providerDirect") == nil end

menus.waitForTop("START")
menus.click("startMultiplayer")
menus.waitForTop("CONNECTION")
play.waitFor("the online lobby", lobbyReached, 3600)
connectionSessionNameEdit = "Outpost"
connectionSessionPasswordEdit = "secret"
menus.click("connectionHostNew")
play.waitFor("the party's lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end, 3600)
together.tell("hosting")

play.waitFor("the client in the lobby", function() return mpPlayers[2] and mpPlayers[2].name == "Clio" end, 7200)
together.tell("host_saw_client")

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
play.waitFor("the start", function() return multiplayer.donebuttonclickable end)
menus.click("mpStart")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("host_started")

-- The server goes mid-game: the client's tunnel goes with it, and the host's game goes on, with the host alone in it:
-- the world's clock runs, and nothing comes over the world.
together.await("client_told", 36000)
local before = timer:GetCurrentTime()
play.frames(300)
play.check(timer:GetCurrentTime() > before, "the world's clock stands still")
play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_ACTIONBAR", "the host's screen")
display.keep("lobby_lost_host")
together.tell("host_alone")
together.await("client_done", 3600)
