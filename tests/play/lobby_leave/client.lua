-- The client of play.lobby_leave: it joins the host's game from the lobby's list, and sees the game leave the list
-- once the host has left it.
-- display

local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

-- A game not listed for fifteen seconds is dropped at a fetch, which comes every five seconds.
local GONE_WITHIN = 25

menus.waitForTop("START")
menus.click("startMultiplayer")
together.await("hosting", 7200)
session.joinFromTheList("Hamlet", "secret")
play.waitFor("the party's lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end, 3600)
play.waitFor("the host in the lobby", function() return _G.mpPlayers[1] and _G.mpPlayers[1].name == "Hosta" end, 3600)
together.await("host_saw_client")
together.tell("client_seen_host")

-- The host leaves: the session ends, and the lobby's list no longer shows its game.
session.seeTheRoomGone("Hamlet", GONE_WITHIN)
