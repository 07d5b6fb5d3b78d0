-- The world map's keys, opened from the area map to be looked at: an arrow key held and let go, and a key that the
-- map gives no meaning, leave it open as it was; Escape shuts it again.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

quest.begin()
display.send("key m")
menus.waitForTop("AREA_MAP")
display.click("mapWorld")
menus.waitForTop("WORLD_MAP")
play.frames(5)

display.send("keydown Left")
play.frames(10)
display.send("keyup Left")
display.send("key a")
play.frames(10)
play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_MAP", "the screen after the arrow and the other key")

display.send("key Escape")
play.waitFor("the world map to shut", function() return Zorbelin_GetCurrentScreenName() ~= "WORLD_MAP" end, 60)
play.quit()
