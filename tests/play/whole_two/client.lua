-- The client of play.whole_two: it joins the host's saved game by the address, is asked for the password, makes a
-- character in the slot that the host gives it and readies it, and once both stand in the village sends it to a spot
-- by a click, where it stands on both machines.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

local SPOT = {x = 660, y = 600}

menus.waitForTop("START")
menus.click("startMultiplayer")
menus.waitForTop("CONNECTION_WAITING_FOR_PROVIDER")
menus.click("providerDirect")
menus.waitForTop("CONNECTION_IP")
together.await("hosting", 36000)
connectionAddressEdit = "127.0.0.1"
menus.click("addressJoin")
-- A typed address carries no word of the password: the host's refusal asks for it.
menus.waitForTop("CONNECTION_PASSWORD")
connectionPasswordPasswordEdit = "secret"
menus.click("passwordJoin")
play.waitFor("the lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end, 3600)
together.tell("joined")

together.await("slot_given")
session.create(2)
session.make("Clio")
menus.waitForTop("MULTIPLAYER")
session.ready(2)
together.tell("client_ready")
play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, 36000)
together.await("host_started")
play.frames(30)
display.focus()

-- Its own character, by its portrait, and a click on the ground.
local portrait = play.waitFor("Clio's portrait", function()
    for slot = 0, 5 do
        if (Zorbelin_GetPortraitTooltip(slot) or ""):find("Clio", 1, true) then return slot end
    end
end)
play.choose(portrait)
play.clickGround(SPOT)
play.waitFor("Clio at the spot", function() return play.standsNear("Clio", SPOT) end, 20)
display.keep("whole_two_client_world")
together.tell("sent")
together.await("host_done", 36000)
together.tell("client_done")
