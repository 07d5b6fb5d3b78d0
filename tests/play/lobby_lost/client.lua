-- The client of play.lobby_lost: it joins the host's game, comes to the world with the host, kills the lobby's chat
-- server there, and is told in good time that the session has ended.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

local SESSION_ENDED = 0xF00000 + 1186
-- However the connection ends, the player hears of it within this many seconds.
local TOLD_WITHIN = 10

local function lobbyReached() return Zorbelin_GetMenuItemByName("providerDirect") == nil end

local function outpostRow()
    for row = 1, 4 do
        if connectionGameName(row):find("^Outpost") then return row end
    end
end

session.export("CLIO")

menus.click("startMultiplayer")
together.await("hosting", 7200)
menus.waitForTop("CONNECTION")
play.waitFor("the online lobby", lobbyReached, 3600)
menus.click("connectionGame" .. play.waitFor("the host's game in the list", outpostRow, 7200))
menus.waitForTop("CONNECTION_PASSWORD")
connectionPasswordPasswordEdit = "secret"
menus.click("passwordJoin")
play.waitFor("the party's lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end, 3600)
play.waitFor("the host in the lobby", function() return mpPlayers[1] and mpPlayers[1].name == "Hosta" end, 3600)
together.await("host_saw_client")

together.await("slot_given", 7200)
session.create(2)
session.import("CLIO", "Clio")
menus.waitForTop("MULTIPLAYER")
session.ready(2)
together.tell("client_ready")
play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, 36000)
together.await("host_started")

-- The chat server dies as a crashed one does, without a word to anyone.
play.check(os.execute("kill -KILL " .. assert(os.getenv("LOBBY_CHAT_PID"), "no chat server")), "the kill")
local killed = os.time()
play.waitFor("the end of the session", function() return Zorbelin_GetCurrentScreenName() == "POPUP_INFO" end, 3600)
play.check(os.time() - killed <= TOLD_WITHIN, ("told after %d seconds"):format(os.time() - killed))
play.equal(TEXT_popup_info, SESSION_ENDED, "the message")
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
