-- The world map's keys, opened from the area map to be looked at: an arrow key held and let go, and a key that the
-- map gives no meaning, leave it open as it was; a drag across it moves the map in the view. Escape shuts it again.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local worldMap = require "world_map"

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

-- Pressed on the parchment south-east of the village and dragged up and to the left, well beyond the slack of a
-- drag: the map, smaller than the view and centred in it, follows the pointer as far as the view lets it, across by
-- the whole drag and up only until its top meets the view's. The village is read with the pointer far from it.
local DRAG = {x = -80, y = -60}
local MAP_ROOM_ABOVE = (564 - 480) / 2 -- the view's height less the map's, halved
local vx, vy = worldMap.onTheMap(worldMap.VILLAGE)
local function aboutTheVillage(dx, dy) return display.rows(vx - 60 + dx, vy - 40 + dy, 120, 80) end
local before = aboutTheVillage(0, 0)
local fromX, fromY = worldMap.onTheMap({x = 560, y = 420})
display.send("mousemove %d %d", fromX, fromY)
display.send("mousedown 1")
local STEPS = 4
for step = 1, STEPS do
    display.send("mousemove %d %d", fromX + DRAG.x * step / STEPS, fromY + DRAG.y * step / STEPS)
end
display.send("mouseup 1")
play.frames(5)
play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_MAP", "the screen after the drag")
play.equal(display.changedPixels(before, aboutTheVillage(DRAG.x, -MAP_ROOM_ABOVE), 30), 0,
    "the pixels about the village that did not move with the drag")
play.check(display.changedPixels(before, aboutTheVillage(0, 0), 30) > 0, "the village stayed where it was")

display.send("key Escape")
play.waitFor("the world map to shut", function() return Zorbelin_GetCurrentScreenName() ~= "WORLD_MAP" end, 60)
play.quit()
