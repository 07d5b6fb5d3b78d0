-- The client of play.lobby: it finds the host's game in the lobby's list, is refused with a wrong password, joins with
-- the right one, imports its character into the slot that the host gives it, comes to the world with the host, walks
-- its character there, and sees the game leave the list once the host has quit.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

local BAD_PASSWORD = 0xF00000 + 1030
-- The list is fetched every five seconds; a margin for a slow machine.
local LISTED_WITHIN = 10
-- A game not listed for fifteen seconds is dropped at a fetch.
local GONE_WITHIN = 25
-- Where the client's character walks to.
local SPOT = {x = 740, y = 600}

local function joinWith(password)
    local listed = session.joinFromTheList("Village", password)
    play.check(listed <= LISTED_WITHIN, ("listed after %d seconds"):format(listed))
end

session.export("CLIO")

menus.click("startMultiplayer")
together.await("hosting", 7200)

joinWith("wrong")
play.waitFor("the refusal", function() return Zorbelin_GetCurrentScreenName() == "POPUP_INFO" end, 3600)
play.equal(_G.TEXT_popup_info, BAD_PASSWORD, "the message")
display.keep("lobby_client_refused")
-- The refusal ends the attempt, and the lobby is signed on to again: its "Connecting..." may come over the message for a
-- while, and a click on the message then falls on it.
play.waitFor("the session's page", function()
    if Zorbelin_GetCurrentScreenName() == "POPUP_INFO" then
        play.equal(_G.TEXT_popup_info, BAD_PASSWORD, "the message")
        menus.click("popupInfoDone")
    end
    return Zorbelin_GetCurrentScreenName() == "CONNECTION" and session.lobbyReached()
end, 3600)

joinWith("secret")
play.waitFor("the party's lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end, 3600)
together.tell("joined")
play.waitFor("the host in the lobby", function() return _G.mpPlayers[1] and _G.mpPlayers[1].name == "Hosta" end, 3600)
together.await("host_saw_client")
display.keep("lobby_client")
together.tell("client_seen_host")

session.importAndFollow()
display.keep("lobby_client_world")

-- This player's character, chosen by its portrait, walks to a spot by a click; the host sees it there too, and both
-- see everybody where the other does.
session.walkTo(1, "Clio", SPOT, 2, session.VILLAGERS)
display.keep("lobby_client_walked")
together.tell("client_in_world")

-- The host leaves: the session ends, and the lobby's list no longer shows its game.
session.seeTheRoomGone("Village", GONE_WITHIN)
