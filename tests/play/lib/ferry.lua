-- For the play test of Wenna's ferry in a session: the world map looked at from the area map, and whether it draws
-- the crossroads, which the party knows of once Wenna has told of it; and where the ferry puts the party and her.

local display = require "display"
local menus = require "menus"
local play = require "play"
local worldMap = require "world_map"

local ferry = {}

ferry.ROAD = "What lies over the river?"
ferry.FERRY = "Could you row us over to the crossroads?"
ferry.PAY = "Here are your five coins."
ferry.BYE = "Good fishing."
ferry.CROSSROADS_ARRIVAL = {x = 930, y = 392} -- where she lands the party
ferry.WENNA_ASHORE = {x = 880, y = 430} -- where she goes herself

local ICON = 12 -- map pixels each way from the crossroads' place: its signpost is some 20 across
local CHANGED = 90 -- of red, green and blue together

-- The map's pixels about the crossroads' place.
local function crossroadsPatch()
    local x, y = worldMap.onTheMap(worldMap.CROSSROADS)
    return display.rows(x - ICON, y - ICON, 2 * ICON, 2 * ICON)
end

-- The area map by its key, and its world map button: the world map, for looking at only.
function ferry.openTheWorldMap()
    display.focus()
    display.send("key m")
    menus.waitForTop("AREA_MAP")
    play.frames(5)
    menus.click("mapWorld")
    menus.waitForTop("WORLD_MAP")
    display.send("mousemove 4 4") -- the pointer away from the crossroads
    play.frames(10)
    return crossroadsPatch()
end

function ferry.closeTheWorldMap()
    display.click("worldMapDone")
    play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() ~= "WORLD_MAP" end)
    if Zorbelin_GetCurrentScreenName() == "AREA_MAP" then menus.click("mapDone") end
    menus.waitForTop("WORLD_ACTIONBAR")
    -- The world's view zooms back in from the area map's view of the whole village.
    play.waitFor("the view to zoom back", function() return not worldScreen:IsAutoZooming() end, 300)
end

-- How many pixels of the crossroads' place differ between two looks at the map.
function ferry.changed(before, after) return display.changedPixels(before, after, CHANGED) end

ferry.SIGNPOST_PIXELS = 40 -- of the patch's 576: the signpost's post and boards cover more

return ferry
