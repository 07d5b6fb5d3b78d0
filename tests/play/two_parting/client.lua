-- The client of play.two_parting: it joins by the address and sees Old Aldous join the party on the host, and then
-- leave it at the host's line: the party is two again here, his portrait gone, and he still stands in the village.
-- display

local play = require "play"
local session = require "session"
local together = require "together"

local ELDER = 2 -- his portrait, while he is one of the party

session.joinByAddress()

together.await("elder_joined", 3600)
play.waitFor("the elder in the party", function() return game:GetNumCharacters() == 3 end, 600)
play.equal(Zorbelin_GetPortraitTooltip(ELDER):match("^[^\n]*"), "Old Aldous", "the third portrait's name")
together.tell("client_saw_elder")

together.await("elder_left", 3600)
play.waitFor("the elder gone from the party", function() return game:GetNumCharacters() == 2 end, 600)
play.equal(Zorbelin_GetPortraitTooltip(ELDER), nil, "the third portrait once the elder has gone")
play.equal(play.nameOf("elder"), "Old Aldous", "the one the pointer finds where the elder went")
together.tell("client_saw_elder_leave")
