-- A word aside between two of the party that a script starts: the thief is told by the console to have a word with
-- the fighter, and the talk opens on the banter file that her script name is given in the table of party banters. She
-- says her piece, the fighter answers, and the talk is over. The next time he would rather ask Old Hob: the talk goes
-- on in Hob's own dialogue, with Hob speaking, until he is wished a good day. The third time he asks what the cellar
-- door would say, words that nothing in the village holds: nobody takes them up, and the talk is over.
-- display

local menus = require "menus"
local play = require "play"
local quest = require "quest"
local talk = require "talk"

local THIEF = 2 -- portrait slot
-- The texts of sample/strings/en_US/rubanter.txt.
local ASIDE, BACK = "Keep your hand near your purse in this village.", "Of course."
local ASK_HOB = "Old Hob would know whom to watch."
-- Of sample/strings/en_US/tales.txt.
local HOB_GREETING, BYE = "The sky's my book", "Good day, Hob."
-- Of sample/strings/en_US/wo4.txt, and the words of the cellar door's second dialogue, of da2.txt.
local ASK_THE_DOOR, THE_DOORS_WORDS = "What would the cellar door say to that?", "Creak! You again?"

local function times(text)
    local count, from = 0, 1
    while true do
        local found = (_G.worldMessageBoxText or ""):find(text, from, true)
        if not found then return count end
        count, from = count + 1, found + #text
    end
end

local function wordAside()
    C:Eval('Interact("fighter")', THIEF)
    play.waitFor("the word aside", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end, 600)
    menus.waitForTop("WORLD_DIALOG")
end

quest.begin()
wordAside()
play.waitFor("the thief's piece", function() return talk.said(ASIDE) end, 240)
talk.answer(BACK)
talk.over()
play.check(talk.said(BACK), "the fighter's answer is not in the message box")

wordAside()
play.waitFor("the thief's piece again", function() return times(ASIDE) == 2 end, 240)
talk.answer(ASK_HOB)
play.waitFor("Hob's greeting", function() return talk.said(HOB_GREETING) end, 600)
talk.answer(BYE)
talk.over()
play.check(talk.said(BYE), "the good day is not in the message box")

wordAside()
play.waitFor("the thief's piece a third time", function() return times(ASIDE) == 3 end, 240)
talk.answer(ASK_THE_DOOR)
talk.over()
play.check(talk.said(ASK_THE_DOOR), "the question for the door is not in the message box")
play.check(not talk.said(THE_DOORS_WORDS), "somebody spoke the cellar door's words")
play.quit()
