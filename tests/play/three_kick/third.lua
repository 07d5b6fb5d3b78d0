-- The third machine of play.three_kick: it joins by the address after the client, and its player may talk. It hears
-- the client's line to its player alone, and the one to everybody. Cato goes
-- to talk with the innkeeper, and in the middle of it the client's player puts her player out of the session: back on
-- the connection screen, it is told that the session has ended.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local talk = require "talk"
local three = require "three"
local together = require "together"

local SESSION_ENDED = 0xF00000 + 1186

session.joinByAddress()
together.await("client_said", 7200)
play.waitFor("Clio's line to Cato", function() return three.heard("[Clio->Cato]", three.WHISPER_TEXT) end, 600)
play.waitFor("Clio's line to everybody", function() return three.heard("Clio", three.GREETING) end, 600)
together.await("host_tried_cato", 3600)
talk.to("innkeep", three.PORTRAIT.third)
play.waitFor("the innkeeper's greeting", function() return talk.said("A bed for the night") end, 600)
together.tell("third_talks")

together.await("client_put_cato_out", 3600)
play.waitFor("the connection screen", function() return e:GetActiveEngine() == connectionScreen end, 3600)
menus.waitForTop("POPUP_INFO")
play.equal(_G.TEXT_popup_info, SESSION_ENDED, "the message")
display.keep("three_kick_put_out")
together.tell("third_put_out")
