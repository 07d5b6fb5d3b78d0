-- A talk by the number keys: each gives the reply of its number among those on offer, and a number that no reply has
-- gives nothing. Old Hob is asked about the ring of stones by its number, and its glitter is stilled by the number of
-- that reply. Then, in developer mode, the answers given at the console play the next talk by themselves as far as
-- they go, and the player's number keys take it on from there: the ring is asked about without a key, and
-- the good day by its number once the list of answers has run out and been let go.
-- display
-- start: --set "Program Options" "Developer Mode" 1 --set "Game Options" "Cheats" 1

local cheat_console = require "cheat_console"
local display = require "display"
local play = require "play"
local quest = require "quest"
local talk = require "talk"

local FIGHTER = 0 -- portrait slot

-- The texts of sample/strings/en_US/tales.txt that the player reads.
local ASK, RING, BYE = "What does it say?", "What of the ring of old stones west of the inn?", "Good day, Hob."
local STILL, WAKE = "Still its glitter, Hob.", "Let the ring glitter again."
local RING_ANSWER = "A door stood there once, to who knows where."

local function press(key)
    display.send("key " .. key)
    play.frames(4)
end

local function times(text)
    local count, from = 0, 1
    while true do
        local found = (_G.worldMessageBoxText or ""):find(text, from, true)
        if not found then return count end
        count, from = count + 1, found + #text
    end
end

local function repliesAre(expected)
    local replies = talk.replies()
    if #replies ~= #expected then return false end
    for i, text in ipairs(expected) do
        if not replies[i]:find(text, 1, true) then return false end
    end
    return true
end

local function waitForReplies(what, expected)
    play.waitFor(what, function() return repliesAre(expected) end, 240)
end

quest.begin()
play.equal(Zorbelin_GetScriptVarInt("GlimmerStill"), 0, "the ring's glitter at the start")

-- ---- By the numbers.
talk.to("hob", FIGHTER)
waitForReplies("Hob's greeting", {ASK, RING, BYE})
-- There is no ninth reply: the talk stays where it is.
press("9")
play.frames(30)
play.check(repliesAre({ASK, RING, BYE}) and times(RING_ANSWER) == 0, "a number with no reply gave one")
press("2")
play.waitFor("Hob's word on the ring", function() return times(RING_ANSWER) == 1 end, 240)
waitForReplies("the replies on the ring", {STILL, BYE})
press("1")
talk.over()
play.check(talk.said(STILL), "the stilling is not in the message box")
play.equal(Zorbelin_GetScriptVarInt("GlimmerStill"), 1, "the ring's glitter after the first reply")

-- ---- The developer's answers, then the keys again.
-- The list counts every reply of a state, those on offer or not: the ring is the third of the greeting's, after the
-- question that only a mage is offered.
cheat_console.run("C:PickDialog({3})")
play.check(type(_G.debugResponseTable) == "table", "the console kept no answers")
talk.to("hob", FIGHTER)
-- The ring is asked about by the list, with no key pressed; the list then has no answer for the ring's state, and
-- is let go.
play.waitFor("Hob's word on the ring again", function() return times(RING_ANSWER) == 2 end, 240)
waitForReplies("the replies on the stilled ring", {WAKE, BYE})
play.waitFor("the answers to be let go", function() return _G.debugResponseTable == nil end, 240)
play.frames(30)
play.check(repliesAre({WAKE, BYE}), "a reply was given past the developer's answers")
press("2")
talk.over()
play.equal(times(BYE), 1, "the good days in the message box")
play.equal(Zorbelin_GetScriptVarInt("GlimmerStill"), 1, "the ring's glitter after the good day")
play.quit()
