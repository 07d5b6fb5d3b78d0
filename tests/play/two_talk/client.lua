-- The client of play.two_talk: it joins by the address, and its player may not talk to the village's people. Its
-- character goes up to the innkeeper to talk, and the host refuses: she says that she has no leave to talk, and no
-- talk opens. The host's character talks with him, which this machine watches, hearing his question and the answer,
-- and the talk closes here as the host takes its leave. Asked once more, the host refuses again.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local talk = require "talk"
local together = require "together"

local CLIO = 1 -- this player's character, by its portrait
local REFUSAL = "I have no leave to talk for the party."

session.joinByAddress()
together.await("host_by_the_inn", 7200)

-- She walks up to him with the talk button, and says why she keeps quiet; the world goes on.
local function askTheInnkeeper(word)
    _G.worldMessageBoxText = ""
    play.choose(CLIO)
    menus.click("actionBar0") -- talk
    play.clickOn("innkeep", true)
    play.waitFor("the refusal", function()
        play.check(Zorbelin_GetCurrentScreenName() ~= "WORLD_DIALOG", "a talk opened without the host's leave")
        return talk.said(REFUSAL)
    end, 1800)
    play.frames(60)
    play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_ACTIONBAR", "the screen after the refusal")
    play.check(not worldScreen:CheckIfPaused(), "the world stopped for the refused talk")
    together.tell(word)
end
askTheInnkeeper("client_refused")
display.keep("two_talk_client_refused")

-- The host's talk opens here too, for this player to watch, and closes with the host's leave.
together.await("host_talks", 7200)
play.waitFor("the host's talk", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end, 600)
play.waitFor("the innkeeper's greeting", function() return talk.said("A bed for the night") end, 600)
display.keep("two_talk_client_watches")
together.tell("client_watches")
-- What Hale asks, and what the innkeeper answers, are said here too.
together.await("host_asked", 3600)
play.waitFor("Hale's question", function() return talk.said("Could you keep a few things for us?") end, 600)
play.waitFor("the innkeeper's answer", function() return talk.said("The strongbox by the door is yours") end, 600)
together.tell("client_heard")
together.await("host_talked", 3600)
talk.over()

askTheInnkeeper("client_refused_again")
