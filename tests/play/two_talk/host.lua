-- The host of play.two_talk: a new game, joined by a player whom the host has not let talk. While Hale waits by the
-- inn, the client's character goes up to the innkeeper to talk and asks the host first, which refuses: no talk opens
-- on either machine. Then Hale talks with him, which the host lets its own player do: the talk opens on both, the
-- client watching; Hale's question and the innkeeper's answer are said on both, and the talk ends on both when the
-- host takes its leave. The client's character asks once more, and is refused again.
-- display

local display = require "display"
local play = require "play"
local session = require "session"
local talk = require "talk"
local together = require "together"
local two_travel = require "two_travel"

local HALE = 0 -- the host's character, by its portrait

session.hostNewGame()
two_travel.walk(HALE, "Hale", two_travel.BY_THE_CELLAR_DOOR)
together.tell("host_by_the_inn")

-- No talk opens here while the client's character asks.
local function awaitTheRefusal(word)
    play.waitFor("the client's refusal", function()
        play.check(Zorbelin_GetCurrentScreenName() ~= "WORLD_DIALOG", "a talk opened for the client's character")
        return together.heard(word)
    end, 7200)
end
awaitTheRefusal("client_refused")

-- The host's own player may talk: the talk opens, and the client watches it.
talk.to("innkeep", HALE)
play.waitFor("the innkeeper's greeting", function() return talk.said("A bed for the night") end, 600)
display.keep("two_talk_host")
together.tell("host_talks")
together.await("client_watches", 3600)
talk.answer("Could you keep a few things for us?")
play.waitFor("the innkeeper's answer", function() return talk.said("The strongbox by the door is yours") end, 600)
together.tell("host_asked")
together.await("client_heard", 3600)
talk.answer("Not tonight.")
talk.over()
together.tell("host_talked")

awaitTheRefusal("client_refused_again")
