-- The host of play.lobby_leave: a game hosted in the online lobby, left by the party's lobby's Leave button once the
-- player is in.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

local SESSION_ENDED = 0xF00000 + 1186

session.hostInTheLobby("Hamlet")
play.waitFor("the client in the lobby", function() return mpPlayers[2] and mpPlayers[2].name == "Clio" end, 7200)
together.tell("host_saw_client")
together.await("client_seen_host")

-- The Leave button: the host is back on the session's page, told that its session has ended; its room goes with its
-- connection to the lobby, while the program runs on until the client has seen the room gone.
menus.click("mpLeave")
play.waitFor("the end of the session", function() return Zorbelin_GetCurrentScreenName() == "POPUP_INFO" end, 3600)
play.equal(TEXT_popup_info, SESSION_ENDED, "the message")
display.keep("lobby_leave_host")
menus.click("popupInfoDone")
menus.waitForTop("CONNECTION")
together.tell("host_left")
together.await("client_done", 7200)
