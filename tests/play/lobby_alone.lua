-- A host alone in the lobby of its session, by clicks and keys: Print Screen keeps a picture of the lobby, the
-- permissions are opened and cancelled, and a character made for the first place shows her record over the lobby
-- and is deleted again, which leaves the place free. Then a host who would go on with a saved game cancels its
-- choice: the session ends, and the connection screen says so.
-- display
-- direct port
-- start: --set Multiplayer "Player Name" Sola --set Multiplayer "Last Protocol Used" 0
-- start: --set Multiplayer "Player Name" Sola --set Multiplayer "Last Protocol Used" 0

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"

local NAME = "Solo"
local PATIENCE = 600 -- frames
local ARBITRATION = 1 -- the lobby's state while the party is made

session.toHostDirectly()
if play.start == 2 then
    menus.click("connectionHostSaved")
    menus.waitForTop("LOAD")
    menus.click("loadCancel")
    menus.waitForTop("POPUP_INFO")
    menus.waitForText("The session has ended.")
    menus.click("popupInfoDone")
    menus.waitForTop("CONNECTION")
    play.quit()
end

menus.click("connectionHostNew")
play.waitFor("the lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end, 3600)
play.equal(multiplayerScreen:GetEngineState(), ARBITRATION, "the lobby's state before the game")
display.focus()

display.send("key Print")
play.waitFor("the picture kept", function() return play.read(play.home("ScrnShot/Tavsh000.png")) end, PATIENCE)

session.open("mpPermissions", "MP_PERMISSIONS")
menus.click("mpPermissionsCancel")
menus.waitForTop("MULTIPLAYER")

local free = session.slot(1).name
session.create(1)
session.make(NAME)
play.waitFor("the character in the first place", function() return session.slot(1).name == NAME end, PATIENCE)
-- Her record, over the lobby, and back.
session.open("mpChange1", "MP_MODIFYCHARACTER")
menus.click("mpRecord")
menus.waitForTop("CHARACTER")
play.waitFor("her record", function() return _G.shownRecord and _G.shownRecord.name == NAME end, 60)
play.check(not characterScreen:IsInGame(), "the record over the lobby counts as in the game")
menus.click("recordBack")
menus.waitForTop("MULTIPLAYER")
session.open("mpChange1", "MP_MODIFYCHARACTER")
menus.click("mpDelete")
play.waitFor("the first place free", function() return session.slot(1).name == free end, PATIENCE)
play.waitFor("the first place to be changeable", function() return _G.mpSlotChangeable(1) end, PATIENCE)
play.quit()
