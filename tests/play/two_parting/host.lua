-- The host of play.two_parting: a new game, joined by a player by the address. Old Aldous joins the party for his
-- ledger, and then the host's line sends him away again: both machines see the party back at two, with no third
-- portrait, and the elder still standing in the village, no longer one of the party's.
-- display

local play = require "play"
local session = require "session"
local talk = require "talk"
local together = require "together"

local console = require("cheat_console").run

local ELDER = 2 -- his portrait, while he is one of the party

session.hostNewGame()

console('C:CreateItem("LEDGER")')
talk.to("elder", 0)
talk.answer("We have your ledger with us already.")
talk.answer("Here is your ledger.")
talk.answer("Welcome")
talk.over()
play.waitFor("the elder in the party", function() return game:GetNumCharacters() == 3 end, 600)
together.tell("elder_joined")
together.await("client_saw_elder")

console('C:Eval("ActionOverride(\\"elder\\",LeaveParty())")')
play.waitFor("the elder gone from the party", function() return game:GetNumCharacters() == 2 end, 600)
play.equal(Zorbelin_GetPortraitTooltip(ELDER), nil, "the third portrait once the elder has gone")
play.equal(play.nameOf("elder"), "Old Aldous", "the one the pointer finds where the elder went")
together.tell("elder_left")
together.await("client_saw_elder_leave", 3600)
