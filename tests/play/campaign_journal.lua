-- The journal of the campaign of engine mode 3, by its key: a screen of its own, over which the world stands still.
-- It reads the quests from the globals as it opens, and has none yet; the protagonist keeps a note in it, and the key
-- leads back to the world, which goes on.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Keeper"
local NOTE = "The bones speak at night"

campaign_start.newGame(NAME)
play.frames(20)
play.check(not worldScreen:CheckIfPaused(), "the world stands still before the journal")

display.send("key j")
menus.waitForTop("JOURNAL")
play.check(e:GetActiveEngine() ~= worldScreen, "the journal is no screen of its own")
play.check(worldScreen:CheckIfPaused(), "the world goes on under the journal")
play.waitFor("the empty list of quests", function() return Zorbelin_FindItemWithText("Nothing to do, for now.") end, 60)
local before = timer:GetCurrentTime()
play.frames(30)
play.equal(timer:GetCurrentTime(), before, "the clock under the journal")

display.click("journalNotes")
display.click("journalNoteEditArea")
play.waitFor("the note's field to have the keys", function() return Zorbelin_TextEditHasFocus() == 1 end, 60)
display.send("type %s", NOTE)
play.waitFor("the note's text", function() return _G.journalNoteEdit == NOTE end, 60)
display.click("journalAddNote")
play.waitFor("the note among the entries", function() return _G.journalRowTitle(1) == NOTE end, 60)
display.keep("campaign_journal")

display.click("journalClose")
play.waitFor("the world", function() return e:GetActiveEngine() == worldScreen end, 60)
play.check(not worldScreen:CheckIfPaused(), "the world still stands still after the journal")
play.waitFor("the clock to go on", function() return timer:GetCurrentTime() > before end, 120)
play.quit()
