-- The client of play.two_idle: it joins by the address, and its player may talk. Its character goes to talk with the
-- straw man, which the host allows; he has nothing to say, and no talk opens. The talk that she was given goes back to
-- the host unused, and the host's character talks with the innkeeper, which this machine watches to its end.
-- display

local menus = require "menus"
local play = require "play"
local session = require "session"
local talk = require "talk"
local together = require "together"

local CLIO = 1 -- this player's character, by its portrait

session.joinByAddress()
together.await("host_by_the_inn", 7200)

play.choose(CLIO)
menus.click("actionBar0") -- talk
play.clickOn("strawman", true)
play.waitFor("Clio by the straw man", function() return not Zorbelin_IsPlayerMoving() end, 600)
play.frames(90)
play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_ACTIONBAR", "the screen once Clio has spoken to the straw man")
together.tell("client_spoke_to_the_straw_man")

together.await("host_talks", 7200)
play.waitFor("the host's talk", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end, 600)
play.waitFor("the innkeeper's greeting", function() return talk.said("A bed for the night") end, 600)
together.tell("client_watches")
together.await("host_talked", 3600)
talk.over()
together.tell("client_talked")
