-- The client of play.two_shared: allowed to pause, it stops the world for both machines and lets it go on again; it
-- says a line and hears the host's; it writes a note in its journal and one on its area map, asks for a rest, reads
-- the host's text screen, walks to the west road and is taken along on the host's journey; put out of the session by
-- the host, it is back on the connection screen, and told that the session has ended.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local village_map = require "village_map"

local SESSION_ENDED = 0xF00000 + 1186

local MAP_NOTE = "Fresh water here."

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
play.waitFor("the host's line", function() return (_G.mpChatText or ""):find("Well met, Clio.", 1, true) end, 600)
Zorbelin_SendChatMessage("Well met, Hosta.", false)
together.tell("client_heard")

-- A note written in the journal here is the host's too.
local NOTE = "The well runs deep."
menus.press("j")
menus.waitForTop("JOURNAL")
menus.click("journalNotes")
_G.journalNoteEdit = NOTE
menus.click("journalAddNote")
play.waitFor("the note in the journal", function()
    for _, row in ipairs(_G.journalRows()) do
        if row.title == NOTE then return true end
    end
end, 600)
menus.click("journalClose")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("client_noted")

-- A note on the area map here, by the well, is on the host's map too.
village_map.open()
display.send("mousemove %d %d", village_map.onThePicture({x = 620, y = 520}))
display.send("click 3")
menus.waitForTop("NOTE_ADD")
play.waitFor("the note's field to have the keys", function() return Zorbelin_TextEditHasFocus() == 1 end, 60)
display.send("type %s", MAP_NOTE)
play.waitFor("the note's text", function() return _G.mapNoteEdit == MAP_NOTE end, 60)
display.click("noteDone")
menus.waitForTop("AREA_MAP")
play.waitFor("the note on the map", function() return village_map.notes() == MAP_NOTE end, 600)
village_map.close()
together.tell("client_mapped")

-- A rest asked for here: the host gives it, and the night passes here as there.
together.await("host_waiting", 3600)
local beforeTheRest = timer:GetCurrentTime()
display.focus()
display.send("key r")
play.waitFor("the night to pass", function()
    if Zorbelin_GetCurrentScreenName() == "CHAPTER" then menus.click("chapterDone") end
    return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" and timer:GetCurrentTime() > beforeTheRest + 7 * 4500
end, 3600)
together.tell("client_rested")

-- The host's text screen: this player's stays until it presses Done, and the host's until then too.
together.await("host_reading", 3600)
menus.waitForTop("CHAPTER")
together.tell("client_reading")
together.await("host_read", 3600)
play.frames(30)
play.equal(Zorbelin_GetCurrentScreenName(), "CHAPTER", "the client's screen before it has pressed Done")
menus.click("chapterDone")
menus.waitForTop("WORLD_ACTIONBAR")
together.tell("client_read")

-- The client's character walks to the west road, halfway first, and is taken along on the host's journey.
local ON_THE_WEST_ROAD = {x = 150, y = 552}
local HALFWAY = {x = 420, y = 560}
for _, point in ipairs({HALFWAY, ON_THE_WEST_ROAD}) do
    play.choose(1)
    Zorbelin_OnPortraitDblClick(1)
    play.frames(3)
    play.clickGround(point)
    play.waitFor("Clio on her way", function() return play.standsNear("Clio", point) end, 20)
end
local setOut = timer:GetCurrentTime()
together.tell("client_on_the_road")
play.waitFor("the crossroads", function()
    return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" and timer:GetCurrentTime() >= setOut + 4 * 4500 - 1
end, 7200)
together.tell("client_arrived")
together.await("host_arrived", 3600)

play.waitFor("the connection screen", function() return e:GetActiveEngine() == connectionScreen end, 3600)
menus.waitForTop("POPUP_INFO")
play.equal(_G.TEXT_popup_info, SESSION_ENDED, "the message")
display.keep("two_shared_kicked")
together.tell("client_kicked")
