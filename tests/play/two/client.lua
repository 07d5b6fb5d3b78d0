-- The client of play.two: it joins by the address with the password that the host asks for and brings a character of
-- its own. In the world it sends that character to a spot by a click, and sees the host's conversation.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

session.joinByAddress()

local HALE, CLIO = 0, 1 -- their portraits

-- Both machines draw this player's character: each looks at her, and she steps aside by a click here.
local clio = session.lookAtFigure(CLIO)
display.keep("two_client_clio")
together.tell("client_looked_at_clio")
together.await("host_looked_at_clio")
session.stepAside(CLIO, "Clio")
together.tell("clio_stepped_aside")
session.checkFigureWasDrawn(clio, "Clio")

-- She walks to a spot by a click; the host sees her there too, and both see everybody where the other does.
session.walkTo(CLIO, "Clio", {x = 740, y = 600}, 2, session.VILLAGERS)

-- Both machines draw the host's character too, which steps aside by a click there.
local hale = session.lookAtFigure(HALE)
together.tell("client_looked_at_hale")
together.await("hale_stepped_aside", 3600)
session.checkFigureWasDrawn(hale, "Hale")
together.tell("client_saw_hale")

-- The host's character talks to the acolyte: the client is shown what she says, until the host's farewell.
together.await("talking")
play.waitFor("the acolyte's words", function()
    return (_G.worldNPCDialogText or ""):find("The ford's blessing on you", 1, true)
end, 600)
display.keep("two_client_talk")
together.tell("client_saw_talk")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("client_saw_farewell")
