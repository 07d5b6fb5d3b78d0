-- The host of play.two: a new game, hosted through the connection screen with a password, with a player who joins by
-- the address. Once the game has started, both machines see everybody in the same place after the client's
-- character has walked, and the client sees a conversation that the host's character has.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

session.hostNewGame()

-- The client's character walks to a spot by a click on the client: then both see everybody where the other does.
local VILLAGERS = {"elder", "smith", "innkeep", "acolyte", "gardener", "fisher"}
together.await("walked", 3600)
session.agreeWhereEverybodyIs("host_sees", "client_sees", 2, VILLAGERS)

-- A conversation begun here, with the acolyte, shows on the client too; the farewell ends it on both.
local function offered(text)
    for _, choice in ipairs(worldPlayerDialogChoices or {}) do
        if choice.text:find(text, 1, true) then return choice.text end
    end
end
play.choose(0)
menus.click("actionBar0") -- talk
play.clickOn("acolyte", true)
menus.waitForTop("WORLD_DIALOG")
display.keep("two_host_talk")
together.tell("talking")
together.await("client_saw_talk")
menus.select(play.waitFor("the farewell", function() return offered("We are well") end))
menus.waitForTop("WORLD_ACTIONBAR")
together.await("client_saw_farewell")
