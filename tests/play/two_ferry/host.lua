-- The host of play.two_ferry: a new game, joined by a player who looks at the world map, where no crossroads is drawn
-- yet. Hale asks Wenna the fisher what lies over the river: she tells of the crossroads, and the map shows it here and
-- on the client. Then she rows the party over for five coins and goes herself, a creature that the game now keeps
-- whatever area it is in: both parties stand at the crossroads, and she beside them, on both machines.
-- display

local display = require "display"
local ferry = require "ferry"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local villagers = require "villagers"

local HALE = 0 -- the host's character, by its portrait

session.hostNewGame({})

local unknown = ferry.openTheWorldMap()
ferry.closeTheWorldMap()
together.await("client_saw_no_crossroads", 7200)

villagers.talk(HALE, "fisher")
villagers.answer(ferry.ROAD)
villagers.leave(ferry.BYE)
local known = ferry.openTheWorldMap()
display.keep("two_ferry_host_map")
play.check(ferry.changed(unknown, known) >= ferry.SIGNPOST_PIXELS, "the map does not draw the crossroads")
ferry.closeTheWorldMap()
together.tell("host_told_of_the_crossroads")
together.await("client_saw_the_crossroads", 3600)

-- Over the river, and Wenna with the party.
local gold = game:GetPartyGold()
villagers.talk(HALE, "fisher")
villagers.answer(ferry.FERRY)
villagers.leave(ferry.PAY)
play.waitFor("Hale at the crossroads", function()
    Zorbelin_OnPortraitDblClick(HALE)
    play.frames(3)
    return play.standsNear("Hale", ferry.CROSSROADS_ARRIVAL)
end, 20)
play.equal(game:GetPartyGold(), gold - 5, "the party's gold after the ferry")
play.waitFor("Wenna ashore", function() return play.standsNear("Wenna", ferry.WENNA_ASHORE) end, 20)
Zorbelin_LookAtObjectInWorld("fisher")
play.frames(10)
display.keep("two_ferry_host_crossroads")
together.tell("host_at_the_crossroads")
together.await("client_at_the_crossroads", 7200)
