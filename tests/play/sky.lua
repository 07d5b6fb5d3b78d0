-- Old Hob, who reads the sky on the pond's north shore, by clicks and keys: the question of the weave is offered to
-- the mage and not to the fighter, and so is the praise of his face, which only a charming one may offer; sitting a
-- while with him passes two hours; for a copper he whistles up the rain, which Wenna hears across the square, and for
-- another he lets the sun back; and whoever sits with him till dark finds the night come, when he has nothing to read.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"
local talk = require "talk"

local FIGHTER, MAGE = 0, 1 -- portrait slots
local PATIENCE = 1800

-- The texts of sample/strings/en_US/tales.txt that the player reads.
local ASK, WEAVE, BYE = "What does it say?", "Can one who knows the weave feel the weather too?", "Good day, Hob."
local PAY, SUN, DARK = "whistle up the rain.", "let the sun back.", "Let me sit with you till it is dark."
local WAIT, KIND = "Then I'll sit and watch it come a while.", "And what a weathered, kindly face you have, Hob."
local NIGHT_WORDS = "Stars out, and the pond asleep."
local HOUR = 4500 -- game ticks

local answer, offered = talk.answer, talk.offered
local function rain() return Zorbelin_GetScriptVarInt("HobRain") end

quest.begin()
local gold = game:GetPartyGold()

-- The fighter is not asked about the weave. He sits a while and watches the sky, and two hours pass.
talk.to("hob", FIGHTER)
display.keep("sky_fighter")
play.check(offered(ASK) and offered(BYE), "the fighter's replies are " .. table.concat(talk.replies(), " | "))
play.check(not offered(WEAVE), "the fighter is offered the mage's question")
answer(ASK)
local before = timer:GetCurrentTime()
answer(WAIT)
talk.over()
play.waitFor("two hours", function() return timer:GetCurrentTime() >= before + 2 * HOUR end, 100)

-- The mage is, and her face, fairer than the fighter's, pleases him; then she pays for the rain.
talk.to("hob", MAGE)
answer(WEAVE)
play.waitFor("his twinge", function() return talk.said("I get a twinge in my knee") end)
answer(KIND)
play.waitFor("his pleasure", function() return talk.said("Flattery, and from a pretty one") end)
answer(ASK)
answer(PAY)
talk.over()
play.waitFor("the rain he calls", function() return rain() == 1 end, 100)
play.waitFor("his copper", function() return game:GetPartyGold() == gold - 1 end, 100)
-- Wenna hears his whistle across the square.
play.waitFor("Wenna's words on it", function() return talk.said("My washing is out!") end, 300)
local clear = talk.brightness()
play.waitFor("the clouds", function() return talk.brightness() < clear * 0.9 end, PATIENCE)
display.keep("sky_rain")

-- Another copper, and the sun comes back.
talk.to("hob", MAGE)
answer(SUN)
talk.over()
play.waitFor("the sun", function() return rain() == 2 end, 100)
play.waitFor("his second copper", function() return game:GetPartyGold() == gold - 2 end, 100)
play.waitFor("the clouds to go", function() return talk.brightness() > clear * 0.95 end, PATIENCE)
display.keep("sky_sun")

-- Sitting with him till dusk brings the night, and by night he reads nothing.
talk.to("hob", FIGHTER)
answer(DARK)
talk.over()
play.waitFor("the dark", function() return timer:GetCurrentHour() == 23 end, 100)
play.frames(60)
display.keep("sky_dark")
talk.to("hob", FIGHTER)
play.waitFor("his night words", function() return talk.said(NIGHT_WORDS) end)
answer(BYE)
talk.over()
play.quit()
