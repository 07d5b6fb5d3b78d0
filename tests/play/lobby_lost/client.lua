-- The client of play.lobby_lost: it joins the host's game, comes to the world with the host, kills the lobby's chat
-- server there, and is told in good time that the session has ended.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local shell = require "shell"
local session = require "session"
local together = require "together"

local SESSION_ENDED = 0xF00000 + 1186
-- However the connection ends, the player hears of it within this many seconds.
local TOLD_WITHIN = 10

session.export("CLIO")

menus.click("startMultiplayer")
together.await("hosting", 7200)
session.joinFromTheList("Outpost", "secret")
play.waitFor("the party's lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end, 3600)
play.waitFor("the host in the lobby", function() return _G.mpPlayers[1] and _G.mpPlayers[1].name == "Hosta" end, 3600)
together.await("host_saw_client")

session.importAndFollow()

-- The chat server dies as a crashed one does, without a word to anyone.
play.check(shell.run("kill -KILL %s", assert(os.getenv("LOBBY_CHAT_PID"), "no chat server")), "the kill")
local killed = os.time()
play.waitFor("the end of the session", function() return Zorbelin_GetCurrentScreenName() == "POPUP_INFO" end, 3600)
play.check(os.time() - killed <= TOLD_WITHIN, ("told after %d seconds"):format(os.time() - killed))
play.equal(_G.TEXT_popup_info, SESSION_ENDED, "the message")
display.keep("lobby_lost_client")
together.tell("client_told")
menus.click("popupInfoDone")
-- The session's page, which waits for a lobby that is no more.
play.waitFor("the session's page", function()
    local top = Zorbelin_GetCurrentScreenName()
    return top == "CONNECTION" or top == "CONNECTION_WAITING_FOR_PROVIDER"
end, 3600)
together.await("host_alone", 3600)
together.tell("client_done")
