-- The client of play.two: it joins by the address with the password that the host asks for and brings a character of
-- its own. In the world it sends that character to a spot by a click, and sees the host's conversation.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

session.joinByAddress()

-- This player's character, chosen by its portrait, walks to a spot by a click; the host sees it there too, and both
-- see everybody where the other does.
local SPOT = {x = 740, y = 600}
local VILLAGERS = {"elder", "smith", "innkeep", "acolyte", "gardener", "fisher"}
-- The character is this player's once the host has handed it over, a moment after the start.
local function sent()
    play.choose(1)
    play.clickGround(SPOT)
    play.frames(5)
    return Zorbelin_IsPlayerMoving()
end
play.waitFor("Clio to set off", sent, 60)
play.waitFor("Clio at the spot", function() return play.standsNear("Clio", SPOT) end, 20)
together.tell("walked")
session.agreeWhereEverybodyIs("client_sees", "host_sees", 2, VILLAGERS)

-- The host's character talks to the acolyte: the client is shown what she says, until the host's farewell.
together.await("talking")
play.waitFor("the acolyte's words", function()
    return (worldNPCDialogText or ""):find("The ford's blessing on you", 1, true)
end, 600)
display.keep("two_client_talk")
together.tell("client_saw_talk")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("client_saw_farewell")
