-- The third machine of play.three_kick: it joins by the address after the client, and the client's player puts it out
-- of the session. It is back on the connection screen, and told that the session has ended.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

local SESSION_ENDED = 0xF00000 + 1186

session.joinByAddress()
together.await("client_put_cato_out", 3600)
play.waitFor("the connection screen", function() return e:GetActiveEngine() == connectionScreen end, 3600)
menus.waitForTop("POPUP_INFO")
play.equal(TEXT_popup_info, SESSION_ENDED, "the message")
display.keep("three_kick_put_out")
together.tell("third_put_out")
