-- The client of play.three_kick: it joins by the address, and its player may lead the party. She says a line to the
-- third's player alone, and one to everybody. While Cato talks with the
-- innkeeper, her player puts the third out of the session, and her own game goes on: the talk, which the host leads
-- now, ends here as Hale's player takes his leave, Cato stays in the party, and she walks where the host sends her.
-- display

local menus = require "menus"
local play = require "play"
local session = require "session"
local talk = require "talk"
local three = require "three"
local together = require "together"
local two_travel = require "two_travel"

session.joinByAddress()
-- A line for Cato's player alone, and one for everybody.
Zorbelin_SendChatMessage(three.WHISPER, false)
Zorbelin_SendChatMessage(three.GREETING, false)
together.tell("client_said")
together.await("host_tried_cato", 3600)
three.watchTheTalk()
together.await("host_watches", 3600)

-- The lobby listed the players by their places, the first the host's.
local place = play.check(three.placeOf("Cato"), "Cato is not among the players")
multiplayerScreen:OnKickPlayerButtonClick(place - 1)
if Zorbelin_GetCurrentScreenName() == "MP_ERRORTWO" then menus.click("mpErrorTwoYes") end
together.tell("client_put_cato_out")

together.await("host_asked", 3600)
play.waitFor("Hale's question", function() return talk.said("Could you keep a few things for us?") end, 600)
talk.over()
together.tell("client_talked")
play.check((Zorbelin_GetPortraitTooltip(three.PORTRAIT.third) or ""):find("Cato", 1, true), "Cato left the party")

together.await("host_sent_cato", 3600)
play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_ACTIONBAR", "the screen once Cato was put out")
play.waitFor("Cato on the west road", function() return play.standsNear("Cato", two_travel.ON_THE_WEST_ROAD) end, 20)
together.tell("client_saw_cato")
