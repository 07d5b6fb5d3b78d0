-- A host alone in its session's game changes its party from the world: the key of character arbitration opens the
-- lobby there, whose Change the party asks first, as the option to ask before everything wants, and then opens the
-- party's places to be changed: the character may be readied anew, and the party goes back to the world.
-- display
-- direct port
-- start: --set Multiplayer "Player Name" Sola --set Multiplayer "Last Protocol Used" 0 --set "Game Options" "Over Confirm Everything" 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"

local NAME = "Solo"
local PATIENCE = 600 -- frames

session.toHostDirectly()
menus.click("connectionHostNew")
play.waitFor("the lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end, 3600)
session.create(1)
session.make(NAME)
menus.waitForTop("MULTIPLAYER")
session.ready(1)
play.waitFor("the start", function() return _G.multiplayer.donebuttonclickable end, PATIENCE)
menus.click("mpStart")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()

display.send("key n")
menus.waitForTop("MULTIPLAYER")
play.waitFor("Change the party offered", function() return _G.mpInGame() end, PATIENCE)
play.check(not session.slot(1).readyclickable, "the character's Ready before the party is opened to change")
menus.click("mpModify")
menus.waitForTop("MP_ERRORTWO")
menus.click("mpErrorTwoYes")
menus.waitForTop("MULTIPLAYER")
play.waitFor("the character's Ready offered", function() return session.slot(1).readyclickable end, PATIENCE)
play.check(not _G.mpInGame(), "Change the party is offered again while the party is open")

-- The party goes back to the world as it is.
play.waitFor("the way back to the world", function() return _G.multiplayer.donebuttonclickable end, PATIENCE)
menus.click("mpStart")
menus.waitForTop("WORLD_ACTIONBAR")
play.quit()
