-- Both clients of play.three_talk: each joins by the address, the third after the client, and its player may talk.
-- Both characters go up to the innkeeper to talk at once, while the host stands still: one gets the talk and leads it,
-- the other is refused without a word and watches it here, and it ends on both as the one who leads takes her leave.
-- Then Cato asks again and walks off before the host's answer comes, her machine stalling as it comes: no talk opens
-- for her, the talk she was given goes back, and both machines see the host stop the game and go on again.
-- display

local play = require "play"
local session = require "session"
local talk = require "talk"
local three = require "three"
local together = require "together"
local two_travel = require "two_travel"

local me = together.me
local REFUSAL = "I have no leave to talk for the party."

session.joinByAddress()
together.await("host_by_the_inn", 7200)
two_travel.walk(three.PORTRAIT[me], three.NAME[me], three.BY_THE_INNKEEPER[me])

-- Both ask at once.
together.tell(me .. "_ready")
together.await("host_stalls", 3600)
_G.worldMessageBoxText = ""
three.askToTalk(three.PORTRAIT[me], "innkeep")
together.tell(me .. "_asked")
play.waitFor("the talk", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end, 1800)
play.waitFor("the innkeeper's greeting", function() return talk.said("A bed for the night") end, 600)
local led = worldScreen:GetInControlOfDialog()
together.put(me .. "_talk", led and "led" or "watched")
together.await(three.other .. "_talk", 3600)
play.check(led ~= (together.get(three.other .. "_talk") == "led"), "both or neither of the clients lead the talk")
-- The one refused is not told that she may not talk: she was only too late.
play.check(not talk.said(REFUSAL), "a refused client was told that she may not talk")
-- What the one who leads asks, and what the innkeeper answers, are said on both.
if led then talk.answer("Could you keep a few things for us?") end
play.waitFor("the question", function() return talk.said("Could you keep a few things for us?") end, 600)
play.waitFor("the innkeeper's answer", function() return talk.said("The strongbox by the door is yours") end, 600)
if led then talk.answer("Not tonight.") end
talk.over()
together.tell(me .. "_talked")
together.await("host_talked", 3600)

-- Cato asks again, and walks off before the answer comes; her machine stalls as it comes.
together.await("host_stalls_again", 3600)
if me == "third" then
    three.askToTalk(three.PORTRAIT[me], "innkeep")
    play.clickGround(two_travel.ON_THE_WEST_ROAD)
    play.waitFor("Cato on her way", function() return Zorbelin_IsPlayerMoving() end, 60)
    together.tell("third_asked_again")
    three.stallUntil("host_kept_going")
    play.frames(30)
    play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_ACTIONBAR", "the screen once the talk was given")
end

together.await("host_paused", 3600)
play.waitFor("the host's pause", function() return worldScreen:CheckIfPaused() end, 600)
play.check(Zorbelin_GetCurrentScreenName() ~= "WORLD_DIALOG", "a talk opened for the talk left unused")
together.tell(me .. "_saw_the_pause")
together.await("host_went_on", 3600)
play.waitFor("the game going on", function() return not worldScreen:CheckIfPaused() end, 600)
together.tell(me .. "_done")
