-- The host of play.lobby_leave: a game hosted in the online lobby, left by the party's lobby's Leave button once the
-- player is in.
-- display

local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

session.hostInTheLobby("Hamlet")
play.waitFor("the client in the lobby", function() return _G.mpPlayers[2] and _G.mpPlayers[2].name == "Clio" end, 7200)
together.tell("host_saw_client")
together.await("client_seen_host")

-- The party's lobby's Leave button leaves the room.
session.leaveTheRoom(function() menus.click("mpLeave") end, "lobby_leave_host")
