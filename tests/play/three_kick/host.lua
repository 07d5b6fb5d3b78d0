-- The host of play.three_kick: a new game, joined by two players, the first of whom may lead the party and the second
-- talk to the village's people. Of the client's two lines the host hears the one to everybody, not the one to the
-- third's player alone. Cato, the third's character, talks with the innkeeper, which the host and the client
-- watch, and in the middle of it the client's player puts the third out of the session: the host does it for her, and
-- says so in its message box. The talk goes on, the host's player leading it now, and ends on both machines that are
-- left when Hale's player takes his leave. Cato stays in the party, and the host's player, whose orders she did not
-- take while her own player had her, now gives her orders: she walks where Hale sends her, on both machines.
-- display

local play = require "play"
local session = require "session"
local talk = require "talk"
local three = require "three"
local together = require "together"
local two_travel = require "two_travel"

local DIALOG = 2 -- the permission of talking
local LEADER = 6 -- the permission of leading the party

local function sendCato(spot)
    play.choose(three.PORTRAIT.third)
    Zorbelin_OnPortraitDblClick(three.PORTRAIT.third)
    play.frames(3)
    play.clickGround(spot)
end

session.hostNewGame({[2] = {LEADER}, [3] = {DIALOG}})
-- Clio's line to everybody comes here, after her line to Cato alone, which does not.
together.await("client_said", 7200)
play.waitFor("Clio's line to everybody", function() return three.heard("Clio", three.GREETING) end, 600)
play.check(not (_G.mpChatText or ""):find(three.WHISPER_TEXT, 1, true), "the host heard Clio's line to Cato")
-- While her own player has her, she does not go where Hale's sends her.
sendCato(two_travel.ON_THE_WEST_ROAD)
play.frames(90)
play.check(not play.standsNear("Cato", two_travel.ON_THE_WEST_ROAD), "Cato went where the host sent her")
together.tell("host_tried_cato")

three.watchTheTalk()
together.await("client_put_cato_out", 3600)
play.waitFor("the word that Cato is out", function() return talk.said(three.PUT_OUT) end, 600)
together.await("third_put_out", 3600)

-- The talk that she led is the host's now.
play.waitFor("the talk handed over", function() return worldScreen:GetInControlOfDialog() end, 600)
talk.answer("Could you keep a few things for us?")
play.waitFor("the innkeeper's answer", function() return talk.said("The strongbox by the door is yours") end, 600)
together.tell("host_asked")
talk.answer("Not tonight.")
talk.over()
play.check((Zorbelin_GetPortraitTooltip(three.PORTRAIT.third) or ""):find("Cato", 1, true), "Cato left the party")
together.await("client_talked", 3600)

-- Her character is the host's now.
two_travel.walk(three.PORTRAIT.third, "Cato", two_travel.ON_THE_WEST_ROAD)
together.tell("host_sent_cato")
together.await("client_saw_cato", 3600)
