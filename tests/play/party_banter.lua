-- A word aside between two of the party that a script starts: the thief is told by the console to have a word with
-- the fighter, and the talk opens on the banter file that her script name is given in the table of party banters. She
-- says her piece, the fighter answers, and the talk is over.
-- display

local menus = require "menus"
local play = require "play"
local quest = require "quest"
local talk = require "talk"

local THIEF = 2 -- portrait slot
-- The texts of sample/strings/en_US/rubanter.txt.
local ASIDE, BACK = "Keep your hand near your purse in this village.", "Of course."

quest.begin()
C:Eval('Interact("fighter")', THIEF)
play.waitFor("the word aside", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end, 600)
menus.waitForTop("WORLD_DIALOG")
play.waitFor("the thief's piece", function() return talk.said(ASIDE) end, 240)
talk.answer(BACK)
talk.over()
play.check(talk.said(BACK), "the fighter's answer is not in the message box")
play.quit()
