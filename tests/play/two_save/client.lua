-- The client of play.two_save: its character walks to a spot by a click. The host's script saves the game, and the
-- client saves nothing and is told nothing of it. The host leaves and hosts the saved game; the client joins it
-- again, is given its character and finds everybody where they stood when the game was saved. Loaded again by the
-- host while this player is there, the game takes it back to the lobby, and started again has everybody where the
-- save has them.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local shell = require "shell"
local session = require "session"
local together = require "together"

local CLIO = 1 -- this player's character, by its portrait
local SPOT = {x = 740, y = 600}

session.joinByAddress()
session.walkTo(CLIO, "Clio", SPOT, 2, {})

-- The host's save is the host's alone.
_G.worldMessageBoxText = ""
together.await("host_saved", 3600)
play.frames(90)
local found = shell.read('find %s -path "*mpsave*[Qq]uick*" -name TAVOSH.SAV', play.home("")):match("^[^\n]+")
play.check(not found, "the client saved too, as " .. tostring(found))
play.check(not (_G.worldMessageBoxText or ""):find("saved", 1, true), "the client is told " .. _G.worldMessageBoxText)
together.tell("client_saw_no_save")

-- The host has left: the session ends here too, and the client joins the saved game that the host goes on with.
play.waitFor("the connection screen", function()
    if Zorbelin_GetCurrentScreenName() == "POPUP_INFO" then menus.click("popupInfoDone") end
    return Zorbelin_GetCurrentScreenName() == "CONNECTION"
end, 3600)
together.await("hosting_again", 7200)
menus.click("connectionJoin")
menus.waitForTop("CONNECTION_IP")
session.typeAddressAndJoin("127.0.0.1")
together.tell("joined_again")
together.await("slot_given_again", 7200)
play.waitFor("Clio's slot to be this player's", function()
    local slot = session.slot(2)
    return (slot.name or ""):find("Clio", 1, true) and slot.controlled == "Clio"
end, 3600)
session.ready(2)
together.tell("client_ready_again")
play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, 36000)
together.await("host_started_again")
play.frames(30)
display.focus()

session.agreeWhereEverybodyIs("client_sees_again", "host_sees_again", 2, {})
display.keep("two_save_client_world")
together.tell("client_done")

-- The host loads the save again while this player is still there: the client's world goes, and its lobby holds the
-- saved party as the host's does; started again, both machines agree where everybody stands.
together.await("host_loaded_in_session", 7200)
session.awaitLoadedParty({"Hale", "Clio"})
play.equal(Zorbelin_GetCurrentScreenName(), "MULTIPLAYER", "the client's screen once the host has loaded")
together.tell("client_followed")

-- Her character is hers still; both start again, and agree where everybody stands.
together.await("slot_given_after_the_load", 7200)
play.waitFor("Clio's slot to be this player's after the load", function()
    return session.slot(2).controlled == "Clio"
end, 3600)
session.ready(2)
together.tell("client_ready_after_the_load")
play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, 36000)
together.await("host_started_after_the_load")
play.frames(30)
display.focus()
session.agreeWhereEverybodyIs("client_sees_the_load", "host_sees_the_load", 2, {})
together.tell("client_done_after_the_load")
