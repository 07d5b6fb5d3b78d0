-- The host of play.two_save: a new game, joined by a player whose character walks to a spot by a click. The game's
-- script saves it, which only the host does for a session. The host then leaves the game and hosts the saved one:
-- its lobby holds both characters, the client who joins again is given its own, and once both have started they
-- stand where they stood when the game was saved. Last, the host loads the save again from the escape menu while the
-- client is still there: both lobbies hold the saved party, and once both have started again everybody stands where
-- the save has them.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local shell = require "shell"
local session = require "session"
local together = require "together"

local CLIENT_PLACE = 2 -- the client's place in the lobby's list of players
local PARTY = {"Hale", "Clio"} -- by their slots in the lobby, counted from 1

-- Two lines of where everybody is agree within less than a search map cell (16 by 12 pixels).
local function samePlaces(one, other)
    local there = {}
    for who, x, y in other:gmatch("([^\n]+): (%-?%d+) (%-?%d+)") do there[who] = {tonumber(x), tonumber(y)} end
    for who, x, y in one:gmatch("([^\n]+): (%-?%d+) (%-?%d+)") do
        local at = there[who]
        if not at or math.abs(at[1] - x) > 8 or math.abs(at[2] - y) > 6 then return false end
    end
    return next(there) ~= nil
end

session.hostNewGame()

-- The client's character walks to a spot; both see everybody where the other does.
local before = session.seeTheClientWalk(2, {})

-- The script's save, for the quick save slot: on the host only.
local function quickSave()
    local archive = shell.read('find %s -path "*mpsave*[Qq]uick*" -name TAVOSH.SAV', play.home("")):match("^[^\n]+")
    return archive
end
play.check(not quickSave(), "a quick save before the script's")
C:Eval("SaveGame(1)", 0)
play.waitFor("the script's save", quickSave, 600)
together.tell("host_saved")
together.await("client_saw_no_save", 3600)

-- The quick save, chosen on the load screen, whose lobby then holds the party.
local function loadQuickSave()
    menus.waitForTop("LOAD")
    local row = play.waitFor("the quick save", function()
        for row, save in ipairs(_G.savedGames()) do
            if (save.sName or ""):find("Quick", 1, true) then return row end
        end
    end)
    menus.select(_G.saveRowText(row))
    menus.click("loadConfirm")
    session.awaitLoadedParty(PARTY)
end

-- The host leaves the game, which ends the session, and hosts the saved one.
display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escQuit")
play.waitFor("the end of the session", function() return Zorbelin_GetCurrentScreenName() == "POPUP_INFO" end, 600)
menus.click("popupInfoDone")
menus.waitForTop("CONNECTION")
_G.connectionSessionNameEdit = "Village"
_G.connectionSessionPasswordEdit = "secret"
menus.click("connectionHostSaved")
loadQuickSave()
display.keep("two_save_host_lobby")
together.tell("hosting_again")

-- The client, back, is given its character, and both start.
together.await("joined_again", 7200)
play.waitFor("the client in the lobby", function() return _G.mpPlayers[2] and _G.mpPlayers[2].name == "Clio" end)
session.assign(2, CLIENT_PLACE)
play.waitFor("Clio given", function() return session.slot(2).controlled == "Clio" end)
together.tell("slot_given_again")
session.ready(1)
together.await("client_ready_again", 7200)
session.startWhenReady("host_started_again")

-- Everybody stands where the save has them, on both machines.
local now = session.agreeWhereEverybodyIs("host_sees_again", "client_sees_again", 2, {})
play.check(samePlaces(now, before), ("the loaded game has them elsewhere:\nnow\n%s\nsaved\n%s"):format(now, before))
display.keep("two_save_host_world")
together.await("client_done", 3600)

-- The host loads the save once more from the escape menu, with the client still in the session: the client's world
-- goes, and both lobbies hold the party that the save has.
display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escLoad")
loadQuickSave()
together.tell("host_loaded_in_session")
together.await("client_followed", 3600)

-- Started again, the client's character is still hers, and everybody stands where the save has them on both machines.
if session.slot(2).controlled ~= "Clio" then session.assign(2, CLIENT_PLACE) end
play.waitFor("Clio still given", function() return session.slot(2).controlled == "Clio" end)
together.tell("slot_given_after_the_load")
session.ready(1)
together.await("client_ready_after_the_load", 7200)
session.startWhenReady("host_started_after_the_load")
local loaded = session.agreeWhereEverybodyIs("host_sees_the_load", "client_sees_the_load", 2, {})
play.check(samePlaces(loaded, before),
    ("the game loaded in the session has them elsewhere:\nnow\n%s\nsaved\n%s"):format(loaded, before))
together.await("client_done_after_the_load", 3600)
