-- A note in the pack, by clicks: the miller's note, handed to the fighter by a script, is a scroll that is only
-- words. Its panel's use copies them into the journal, which says so, and the journal's notes hold them.
-- display

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local NOTE = "SC3NOTE"
local COPIED = "The note was copied into the journal."
local WORDS = "Three sacks of barley owed to the mill"

quest.begin()
C:Eval(('GiveItemCreate("%s", Myself, 0, 0, 0)'):format(NOTE), FIGHTER)
play.frames(10)
play.choose(FIGHTER)
inventory.open()
local slot = play.waitFor("the note in his pack", function() return member.packSlotOf(NOTE) end, 60)
inventory.examine(slot)
play.equal(_G.chosenUseText(), "Copy into the journal", "the use that the note's panel offers")
display.click("itemUse")
menus.waitForTop("POPUP_INFO")
menus.waitForText(COPIED)
menus.click("popupInfoDone")
inventory.close()

-- The journal's notes hold the words.
local function noted()
    for _, row in ipairs(_G.journalRows()) do
        if (row.title or ""):find(WORDS, 1, true) then return true end
    end
end
display.send("key j")
menus.waitForTop("JOURNAL")
menus.click("journalNotes")
play.waitFor("the note's words in the journal", noted, 60)
menus.click("journalClose")
play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, 60)
play.quit()
