-- The client of play.two_shared: allowed to pause, it stops the world for both machines and lets it go on again; it
-- says a line and hears the host's; put out of the session by the host, it is back on the connection screen, and
-- told that the session has ended.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

local SESSION_ENDED = 0xF00000 + 1186

session.joinByAddress()

-- Space asks the host for a pause, which stops the world here too once the host has granted it.
display.focus()
display.send("key space")
play.waitFor("the pause", function() return worldScreen:CheckIfPaused() end, 600)
together.tell("client_paused")
together.await("host_paused")
-- The host refuses to go on again in the moment after a pause; a player presses again.
play.waitFor("the game to go on", function()
    if not worldScreen:CheckIfPaused() then return true end
    display.send("key space")
    play.frames(60)
    return not worldScreen:CheckIfPaused()
end, 30)
together.tell("client_went_on")

together.await("host_said")
play.waitFor("the host's line", function() return (mpChatText or ""):find("Well met, Clio.", 1, true) end, 600)
Zorbelin_SendChatMessage("Well met, Hosta.", false)
together.tell("client_heard")

-- A note written in the journal here is the host's too.
local NOTE = "The well runs deep."
menus.press("j")
menus.waitForTop("JOURNAL")
menus.click("journalNotes")
journalNoteEdit = NOTE
menus.click("journalAddNote")
play.waitFor("the note in the journal", function()
    for _, row in ipairs(journalRows()) do
        if row.title == NOTE then return true end
    end
end, 600)
menus.click("journalClose")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("client_noted")

play.waitFor("the connection screen", function() return e:GetActiveEngine() == connectionScreen end, 3600)
menus.waitForTop("POPUP_INFO")
play.equal(TEXT_popup_info, SESSION_ENDED, "the message")
display.keep("two_shared_kicked")
together.tell("client_kicked")
