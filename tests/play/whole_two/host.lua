-- The host of play.whole_two: a game of its own, hosted through the connection screen with a password, begun alone,
-- saved and left; then that saved game hosted again. The player who joins makes a character in the second slot; once
-- both are ready the host starts, and both stand in the village with the party of two.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

local CLIENT_PLACE = 2 -- the client's place in the lobby's list of players
local MODIFY_CHARS = 7
local SAVE_NAME = "Hosted"

-- The provider is asked for each time the connection screen opens from the title; it may come a few frames after it.
local toTheConnectionScreen = session.toHostDirectly

local function inTheLobby()
    play.waitFor("the lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end, 3600)
end

local function start()
    play.waitFor("the start", function() return multiplayer.donebuttonclickable end, 3600)
    menus.click("mpStart")
    menus.waitForTop("WORLD_ACTIONBAR")
    play.frames(30)
    display.focus()
end

-- A game of the host's own, begun alone and saved.
toTheConnectionScreen()
menus.click("connectionHostNew")
inTheLobby()
session.create(1)
session.make("Hale")
menus.waitForTop("MULTIPLAYER")
session.ready(1)
start()
display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escSave")
menus.waitForTop("SAVE")
Zorbelin_EnterEdit(SAVE_NAME, "saveName")
menus.click("saveConfirm")
menus.waitForTop("WORLD_ACTIONBAR")
display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escQuit")
-- Leaving the session's game ends the session: the connection screen says so, and is open to host again.
menus.waitForTop("POPUP_INFO")
menus.click("popupInfoDone")
menus.waitForTop("CONNECTION")
connectionSessionNameEdit = "Village"
connectionSessionPasswordEdit = "secret"

-- The saved game, hosted again.
menus.click("connectionHostSaved")
menus.waitForTop("LOAD")
play.check(#gameSaves.files >= 1, "no saved game to host")
menus.click("loadConfirm")
inTheLobby()
together.tell("hosting")

together.await("joined")
play.waitFor("the client in the lobby", function() return mpPlayers[2] and mpPlayers[2].name == "Clio" end)
play.check(session.slot(1).name:find("Hale", 1, true), "the first slot holds " .. tostring(session.slot(1).name))
session.grant(CLIENT_PLACE, MODIFY_CHARS)
session.assign(2, CLIENT_PLACE)
play.waitFor("the second slot given", function() return session.slot(2).controlled == "Clio" end)
together.tell("slot_given")
session.ready(1)
together.await("client_ready", 36000)
display.keep("whole_two_host_ready")
start()
together.tell("host_started")

-- Both of the saved game's party stand in the village on the host too, the client's own among them, once its player
-- has walked it about.
together.await("sent", 36000)
play.equal(game:GetNumCharacters(), 2, "the party on the host")
play.waitFor("Clio's portrait", function()
    for slot = 0, 1 do
        if (Zorbelin_GetPortraitTooltip(slot) or ""):find("Clio", 1, true) then return true end
    end
end)
display.keep("whole_two_host_world")
together.tell("host_done")
together.await("client_done", 3600)
