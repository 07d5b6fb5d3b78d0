-- The host of play.lobby_lost: it hosts a game in the online lobby, and plays on alone once the lobby's chat server
-- has died and taken the client with it.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local together = require "together"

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

-- The server goes: the client's tunnel goes with it, and the host's game stays, with the host alone in it.
together.await("server_killed", 7200)
play.waitFor("the client gone", function() return not (mpPlayers[2] and mpPlayers[2].name == "Clio") end, 1800)
play.frames(90)
play.equal(Zorbelin_GetCurrentScreenName(), "MULTIPLAYER", "the host's screen")
play.equal(mpPlayers[1] and mpPlayers[1].name, "Hosta", "the first player")
display.keep("lobby_lost_host")
together.tell("host_alone")
together.await("client_done", 3600)
