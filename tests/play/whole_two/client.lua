-- The client of play.whole_two: it joins the game that the host goes on with by the address, is asked for the
-- password, and readies the mage that the host gives it. In the grove it sees the party as the host does, and sends
-- the mage to a spot by a click, where both machines see her.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local session = require "session"
local together = require "together"

local MAGE, MAGE_SLOT = "Isolde", 2 -- her name, and her slot in the lobby, counted from 1
local PARTY = 6
local SPOT = {x = 600, y = 520}

menus.waitForTop("START")
menus.click("startMultiplayer")
menus.waitForTop("CONNECTION_WAITING_FOR_PROVIDER")
menus.click("providerDirect")
menus.waitForTop("CONNECTION_IP")
together.await("hosting", 36000)
session.typeAddressAndJoin("127.0.0.1")
together.tell("joined")

together.await("slot_given", 36000)
play.waitFor("the mage's slot to be this player's", function()
    local slot = session.slot(MAGE_SLOT)
    return (slot.name or ""):find(MAGE, 1, true) and slot.controlled == "Clio"
end, 3600)
session.ready(MAGE_SLOT)
together.tell("client_ready")
play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, 36000)
together.await("host_started")
play.frames(30)
display.focus()

-- The party, its gold and its quest as the host has them.
together.await("host_game", 3600)
play.waitFor("the game as the host has it", function() return quest.summary() == together.get("host_game") end, 600)

-- The mage, by her portrait, walks to a spot by a click; the host sees her there too, and both see the party where
-- the other does.
local portrait = play.waitFor(MAGE .. "'s portrait", function()
    for slot = 0, PARTY - 1 do
        if (Zorbelin_GetPortraitTooltip(slot) or ""):find(MAGE, 1, true) then return slot end
    end
end)
session.walkTo(portrait, MAGE, SPOT, PARTY, {})
display.keep("whole_two_client_world")
together.tell("client_done")
