-- A talk by the keyboard alone: the arrow keys move down and up the replies, never past the last, and Return gives
-- the one that is marked. Old Hob is asked about the ring of stones, and then wished a good day.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"
local talk = require "talk"

local FIGHTER = 0 -- portrait slot

-- The texts of sample/strings/en_US/tales.txt that the player reads.
local ASK, RING, BYE = "What does it say?", "What of the ring of old stones west of the inn?", "Good day, Hob."
local RING_ANSWER = "A door stood there once, to who knows where."

local function press(key)
    display.send("key " .. key)
    play.frames(2)
end

quest.begin()
talk.to("hob", FIGHTER)
local replies = talk.replies()
play.check(#replies == 3 and replies[1]:find(ASK, 1, true) and replies[2]:find(RING, 1, true) and
    replies[3]:find(BYE, 1, true), "the fighter's replies are " .. table.concat(replies, " | "))

-- The first arrow marks the first reply, the next ones move along and stop at the last; up goes back one, and
-- Return gives the reply marked.
for _ = 1, 4 do press("Down") end
press("Up")
press("Return")
play.waitFor("Hob's word on the ring", function() return talk.said(RING_ANSWER) end, 120)

-- Down, however often, stops at the last of the new replies, which ends the talk.
play.waitFor("the replies on the ring", function() return talk.offered(BYE) and not talk.offered(RING) end, 120)
for _ = 1, 3 do press("Down") end
press("Return")
talk.over()
play.check(talk.said(BYE), "the good day is not in the message box")
play.quit()
