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
local HALE, CLIO = 0, 1 -- their portraits

-- Both machines draw the client's character: each looks at her, and she steps aside by a click on the client.
local clio = session.lookAtFigure(CLIO)
display.keep("two_host_clio")
together.tell("host_looked_at_clio")
together.await("clio_stepped_aside", 3600)
session.checkFigureWasDrawn(clio, "Clio")

-- The client's character walks to a spot by a click on the client: then both see everybody where the other does.
session.seeTheClientWalk(2, session.VILLAGERS)

-- Both machines draw the host's character too, which steps aside by a click here.
local hale = session.lookAtFigure(HALE)
display.keep("two_host_hale")
together.await("client_looked_at_hale")
session.stepAside(HALE, "Hale")
together.tell("hale_stepped_aside")
session.checkFigureWasDrawn(hale, "Hale")
together.await("client_saw_hale", 3600)

-- A conversation begun here, with the acolyte, shows on the client too; the farewell ends it on both.
local function offered(text)
    for _, choice in ipairs(_G.worldPlayerDialogChoices or {}) do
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
-- The farewell is the last of her replies, below the panel's rows until the list is scrolled down to it.
local farewell = play.waitFor("the farewell", function() return offered("We are well") end)
Zorbelin_ScrollLists(-20)
play.frames()
display.keep("two_host_talk_scrolled")
-- Scrolled to its end, the list shows whole rows: the first, marked as chosen, leaves nothing of itself at the top.
local x, y, width = Zorbelin_GetAreaScreen("worldPlayerDialogChoicesList")
local top = display.rows(x, y, width, 10)
_G.chosenReply = 1
play.frames(2)
play.check(display.changedPixels(top, display.rows(x, y, width, 10), 30) == 0, "the list shows a part of a row")
_G.chosenReply = nil
play.frames()
menus.select(farewell)
menus.waitForTop("WORLD_ACTIONBAR")
together.await("client_saw_farewell")
