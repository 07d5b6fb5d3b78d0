-- The host of play.three_kick: a new game, joined by two players, the first of whom may lead the party. She puts the
-- third out of the session: the host does it for her, and says so in its message box. Cato, the third's character,
-- stays in the party, and the host's player, whose orders she did not take while her own player had her, now gives her
-- orders: she walks where Hale sends her, on every machine that is left.
-- display

local play = require "play"
local session = require "session"
local talk = require "talk"
local three = require "three"
local together = require "together"
local two_travel = require "two_travel"

local LEADER = 6 -- the permission of leading the party

-- Hale's player sends Cato off; while her own player has her, she does not go.
local function sendCato(spot)
    play.choose(three.PORTRAIT.third)
    Zorbelin_OnPortraitDblClick(three.PORTRAIT.third)
    play.frames(3)
    play.clickGround(spot)
end

session.hostNewGame({[2] = {LEADER}})
sendCato(two_travel.ON_THE_WEST_ROAD)
play.frames(90)
play.check(not play.standsNear("Cato", two_travel.ON_THE_WEST_ROAD), "Cato went where the host sent her")
together.tell("host_tried_cato")
together.await("client_put_cato_out", 3600)
play.waitFor("the word that Cato is out", function() return talk.said(three.PUT_OUT) end, 600)
together.await("third_put_out", 3600)
play.check((Zorbelin_GetPortraitTooltip(three.PORTRAIT.third) or ""):find("Cato", 1, true), "Cato left the party")

-- Her character is the host's now.
two_travel.walk(three.PORTRAIT.third, "Cato", two_travel.ON_THE_WEST_ROAD)
together.tell("host_sent_cato")
together.await("client_saw_cato", 3600)
