-- The host of play.two_shared: the game of play.two, with the client allowed to pause. A pause asked for on the
-- client stops the world on both machines; lines of chat go both ways; the client's notes in the journal and on the
-- area map are the host's, and in its save; a rest that the client asks for is the host's to give; a text screen
-- holds both players until both have pressed Done; the host's journey over the world map takes the client's party
-- along; at the end the host puts the client out of the session.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local shell = require "shell"
local saved = require "saved_game"
local session = require "session"
local together = require "together"
local village_map = require "village_map"

local PAUSING = 4
local CLIENT_SLOT = 1 -- the client's player slot, counted from 0

local MAP_NOTE = "Fresh water here."

session.hostNewGame({PAUSING})

-- The client pauses, and the host's world stands too; then it goes on again on both.
together.await("client_paused")
play.waitFor("the client's pause", function() return worldScreen:CheckIfPaused() end, 600)
local pausedAt = timer:GetCurrentTime()
play.frames(30)
play.equal(timer:GetCurrentTime(), pausedAt, "the paused game's time")
together.tell("host_paused")
together.await("client_went_on")
play.waitFor("the game to go on", function() return not worldScreen:CheckIfPaused() end, 600)

-- A line each way.
Zorbelin_SendChatMessage("Well met, Clio.", false)
together.tell("host_said")
play.waitFor("the client's line", function() return (_G.mpChatText or ""):find("Well met, Hosta.", 1, true) end, 600)
together.await("client_heard")

-- The client's note is in the host's journal, once, and in the game that the host saves.
local NOTE = "The well runs deep."
together.await("client_noted", 3600)
menus.press("j")
menus.waitForTop("JOURNAL")
menus.click("journalNotes")
local function notes()
    local count = 0
    for _, row in ipairs(_G.journalRows()) do count = count + (row.title == NOTE and 1 or 0) end
    return count
end
play.waitFor("the client's note", function() return notes() > 0 end, 600)
play.equal(notes(), 1, "the client's notes in the host's journal")
menus.click("journalClose")
menus.waitForTop("WORLD_ACTIONBAR")

together.await("client_mapped", 3600)
village_map.open()
play.waitFor("the client's note on the map", function() return village_map.notes() == MAP_NOTE end, 600)
village_map.close()

-- Both notes are in the game that the host saves: their texts in the players' own strings of the save.
display.send("key q")
play.waitFor("the save's message", function() return (_G.worldMessageBoxText or ""):find("Game saved.", 1, true) end, 300)
local archive = shell.read('find %s -path "*mpsave*[Qq]uick*" -name TAVOSH.SAV', play.home("")):match("^[^\n]+")
play.check(archive, "no quick save")
local texts = saved.resource(archive:gsub("/TAVOSH.SAV$", ""), "DEFAULT.TOT") or ""
play.check(texts:find(NOTE, 1, true), "the journal's note is not in the save")
play.check(texts:find(MAP_NOTE, 1, true), "the map's note is not in the save")

-- A rest that the client asks for is the host's to give: the night passes on the host, and the client's follows it.
-- A night is seven hours at least, of 4500 ticks each.
local NIGHT = 7 * 4500
local beforeTheRest = timer:GetCurrentTime()
together.tell("host_waiting")
play.waitFor("the night to pass", function()
    if Zorbelin_GetCurrentScreenName() == "CHAPTER" then menus.click("chapterDone") end
    return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" and timer:GetCurrentTime() > beforeTheRest + NIGHT
end, 3600)
together.await("client_rested", 3600)

-- A text screen holds both players until both have pressed Done.
C:Eval('TextScreen("CHPTXT1")', 0)
menus.waitForTop("CHAPTER")
together.tell("host_reading")
together.await("client_reading", 3600)
menus.click("chapterDone")
play.frames(90)
-- The host waits for the others on the text's own screen.
local held = Zorbelin_GetCurrentScreenName()
play.check(held:find("^CHAPTER"), "the host's screen before the client has pressed Done is " .. held)
together.tell("host_read")
menus.waitForTop("WORLD_ACTIONBAR")
together.await("client_read", 3600)

-- Over the world map: the host's character goes off the village's west edge once the client's has come to the road,
-- and the journey to the crossroads, four hours, takes both parties; they arrive together.
local HOUR = 4500
local ON_THE_WEST_ROAD = {x = 150, y = 552}
local VILLAGE_WEST_EDGE = {x = 16, y = 556}
local MAP = {width = 640, height = 480}
local CROSSROADS = {x = 120, y = 330}
local function onTheMap(point)
    local x, y, width, height = Zorbelin_GetAreaScreen("WORLD_MAP_AREA")
    return math.floor(x + point.x + (width - MAP.width) / 2), math.floor(y + point.y + (height - MAP.height) / 2)
end
play.choose(0)
Zorbelin_OnPortraitDblClick(0)
play.frames(3)
play.clickGround(ON_THE_WEST_ROAD)
play.waitFor("Hale on the west road", function() return play.standsNear("Hale", ON_THE_WEST_ROAD) end, 20)
together.await("client_on_the_road", 7200)
Zorbelin_OnPortraitDblClick(0)
play.frames(3)
play.clickGround(VILLAGE_WEST_EDGE)
menus.waitForTop("WORLD_MAP")
local setOut = timer:GetCurrentTime()
display.send("mousemove %d %d", onTheMap(CROSSROADS))
display.send("click 1")
play.waitFor("the crossroads to be picked", function() return worldMapScreen:IsTravelButtonClickable() end, 60)
display.click("worldMapTravel")
play.waitFor("the crossroads", function()
    return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" and timer:GetCurrentTime() >= setOut + 4 * HOUR - 1
end, 3600)
together.tell("host_arrived")
together.await("client_arrived", 3600)

-- The host puts the client out, who is back on the connection screen and told so.
multiplayerScreen:OnKickPlayerButtonClick(CLIENT_SLOT)
if Zorbelin_GetCurrentScreenName() == "MP_ERRORTWO" then menus.click("mpErrorTwoYes") end
together.await("client_kicked", 3600)
