-- The draught of the far eye, from the conjurer's barrel by the inn, drunk by the thief by clicks. Before it the far
-- end of the garden lies dark under the fog on the village's map. The draught opens the map by itself, and the player
-- clicks the garden's end on it, fog and all: the world comes back with its view there, in sight as if one of the
-- party stood there, and the map no longer shows it under the fog. Once the twenty seconds are up the eye closes, and
-- the world's view there goes dim under the veil of what is known though out of sight.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local village_map = require "village_map"

local THIEF = 2 -- the portrait slot
local DRAUGHT = "POTFEYE"
local GARDEN_END = village_map.GARDEN_END
local UNDER_FOG, KNOWN = village_map.UNDER_FOG, village_map.KNOWN
local EYE_OPEN = 20 * 15 -- its twenty seconds, in game ticks
local LOOK_AGAIN = 30 -- frames between looks at the world while the eye is open, some fifteen ticks
-- Of the world's view about the garden's end: in the middle of the screen, clear of the portraits and the action bar.
local ABOUT_THE_GARDENS_END = {x = 300, y = 300, width = 300, height = 150}
local VEILED = 0.8 -- of its brightness in sight, at the most, once it is only known

local gardenOnThePicture, gardenOnTheMap = village_map.gardenOnThePicture, village_map.gardenOnTheMap

-- The summed brightness of the world's view about the garden's end, once the view is there.
local function aboutTheGardensEnd() return (display.light(ABOUT_THE_GARDENS_END)) end

quest.begin()
local fogged = gardenOnTheMap()
play.check(fogged < UNDER_FOG, ("the garden's end is not under the fog (%d)"):format(fogged))

barrel.open(THIEF)
barrel.take(DRAUGHT, "the draught of the far eye")
barrel.close()
play.choose(THIEF)
inventory.open()
inventory.examine(play.check(member.packSlotOf(DRAUGHT), "the draught of the far eye in the pack"))
display.click("itemUse")
inventory.close()

-- The map opens for the pick, and a click on the garden's end brings the world back, its view there.
menus.waitForTop("AREA_MAP")
play.waitFor("the view to zoom out", function() return not worldScreen:IsAutoZooming() end, 300)
play.frames(5)
play.check(gardenOnThePicture() < UNDER_FOG, "the garden's end came out of the fog before the pick")
display.send("mousemove %d %d", village_map.onThePicture(GARDEN_END))
display.send("click 1")
menus.waitForTop("WORLD_ACTIONBAR")
play.waitFor("the view to zoom back", function() return not worldScreen:IsAutoZooming() end, 300)
local opened = timer:GetCurrentTime()
play.frames(30)
local inSight = aboutTheGardensEnd()
display.keep("far_eye_open")
local seen = gardenOnTheMap()
play.check(seen > KNOWN, ("the garden's end is still under the fog on the map (%d)"):format(seen))

-- The eye closes: the garden's end goes under the veil of what is known though out of sight.
play.waitFor("the far eye to close", function()
    play.frames(LOOK_AGAIN)
    return aboutTheGardensEnd() < inSight * VEILED
end, 2 * EYE_OPEN * 2 / LOOK_AGAIN)
local open = timer:GetCurrentTime() - opened
play.check(open >= EYE_OPEN - LOOK_AGAIN, "the far eye closed after " .. open .. " ticks")
display.keep("far_eye_closed")
play.quit()
