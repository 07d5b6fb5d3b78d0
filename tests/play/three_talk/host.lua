-- The host of play.three_talk: a new game, joined by two players who may talk. While Hale waits by the inn, both
-- clients' characters go up to the innkeeper to talk, and their questions come to the host in one frame, for the host
-- stalls for a moment: the first it takes gets the talk, the second is refused, for only one talk runs at a time. The
-- talk opens on all three machines, the one who got it leading and the others watching, and ends when she has asked
-- him to keep a few things and takes her leave. Then Cato asks once more and, the question put, walks off, so that the
-- talk which the host gives her is not taken up: while she holds it, unused, Hale cannot stop the game, and a few
-- frames after it came to her machine it is given back, long before the host would ask for it back, and Hale stops
-- the game for all three.
-- display

local play = require "play"
local session = require "session"
local talk = require "talk"
local three = require "three"
local together = require "together"
local two_travel = require "two_travel"

local DIALOG = 2 -- the permission of talking
local KILL_OR_USE = 30 -- ticks: how long a talk may be held unused before the host asks for it back

session.hostNewGame({DIALOG})
two_travel.walk(three.PORTRAIT.host, "Hale", two_travel.BY_THE_CELLAR_DOOR)
together.tell("host_by_the_inn")

-- Both ask while the host stands still; its next frame takes both questions.
together.await("client_ready", 3600)
together.await("third_ready", 3600)
together.tell("host_stalls")
three.stallUntil("client_asked", "third_asked")
play.waitFor("the talk", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end, 1800)
play.waitFor("the innkeeper's greeting", function() return talk.said("A bed for the night") end, 600)
play.check(not worldScreen:GetInControlOfDialog(), "the host leads a client's talk")
together.await("client_talk", 3600)
together.await("third_talk", 3600)
local leaders = 0
for _, asker in ipairs({"client", "third"}) do
    if together.get(asker .. "_talk") == "led" then leaders = leaders + 1 end
end
play.equal(leaders, 1, "the clients who lead the talk")
talk.over()
together.tell("host_talked")
together.await("client_talked", 3600)
together.await("third_talked", 3600)

-- Cato's second question gets the talk while she walks off, and she holds it unused.
play.check(not worldScreen:CheckIfPaused(), "the game stopped before the second question")
together.tell("host_stalls_again")
three.stallUntil("third_asked_again")
local given = timer:GetCurrentTime()
-- What came while the host stood still is fetched from the network at the end of its next frame, and answered in the
-- frame after; Cato's machine stalls meanwhile, and cannot give the talk back.
play.frames(2)
for _ = 1, 10 do
    play.frames()
    worldScreen:TogglePauseGame(false)
    play.check(not worldScreen:CheckIfPaused(), "the game stopped while Cato held the talk")
end
together.tell("host_kept_going")
play.waitFor("the talk given back", function()
    worldScreen:TogglePauseGame(false)
    return worldScreen:CheckIfPaused()
end, 900)
local held = timer:GetCurrentTime() - given
play.check(held < KILL_OR_USE, ("the talk was held %d ticks"):format(held))
together.tell("host_paused")
together.await("client_saw_the_pause", 3600)
together.await("third_saw_the_pause", 3600)
worldScreen:TogglePauseGame(false)
play.waitFor("the game going on", function() return not worldScreen:CheckIfPaused() end, 60)
together.tell("host_went_on")
together.await("client_done", 3600)
together.await("third_done", 3600)
