-- A talk that goes on by the dialogue's button alone. A script gives Wat a tale in three breaths, none of which lists
-- a reply: the panel shows only its button, Continue, clicked once; Return presses it the second time, and at the last
-- breath the button says End, which Escape presses: the talk is over once the line is confirmed.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0 -- portrait slot
local WAT = "dicer"
local PATIENCE = 300 -- frames
local STEADY = 20 -- frames in which a taken reply would have ended the talk

-- The texts of sample/strings/en_US/sc5_talk.txt.
local GREET = "Did I ever tell you how I lost my boots to a goat?"
local MIDDLE = "the goat had loaded dice"
local LAST = "Mind the goats, friend."

local function talking() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end

-- The button's word once the panel shows what Wat says, and that no reply is listed beside it.
local function button(line, word)
    play.waitFor("Wat's words: " .. line, function() return villagers.said(line) end, PATIENCE)
    play.waitFor("the button " .. word, function() return _G.dialogButtonText == word end, PATIENCE)
    play.equal(#villagers.replies(), 0, "the replies listed beside the button")
    play.check(_G.getDialogButtonClickable(), "the button cannot be pressed")
end

quest.begin()
Zorbelin_LookAtObjectInWorld(WAT)
play.frames(2)
Zorbelin_HoverMouseOverObject(WAT)
play.frames(4)
C:Eval('SetDialog("SC5TALK")')

villagers.talk(FIGHTER, WAT)
button(GREET, "Continue")
display.click("dialogButton")
button(MIDDLE, "Continue")
play.check(talking(), "the talk ended at the first Continue")

display.send("key Return")
button(LAST, "End")
play.check(talking(), "the talk ended at the second Continue")

-- The End of a state that only ends waits, while "Confirm Dialog" is off, for the line to be confirmed: Escape only
-- says that the player went on. With the option on it ends the talk.
display.send("key Escape")
play.frames(STEADY)
play.check(talking(), "the End was taken without the line's confirmation")
game:GetOptions().m_bConfirmDialog = true
display.send("key Escape")
play.waitFor("the talk to be over", function() return not talking() end, PATIENCE)
play.check(villagers.said(LAST), "the last words are not in the message box")
menus.waitForTop("WORLD_ACTIONBAR")
play.quit()
