-- The world map as a player works it: the village's west road to the edge where the map opens, and the places on it,
-- clicked where the map is drawn.

local display = require "display"
local menus = require "menus"
local play = require "play"

local worldMap = {}

-- Places on the world map, in its pixels, and the map's own size.
local MAP = {width = 640, height = 480}
worldMap.CROSSROADS = {x = 120, y = 330}
worldMap.GROVE = {x = 80, y = 130}
worldMap.VILLAGE = {x = 250, y = 250}
worldMap.CELLAR = {x = 430, y = 190}

-- World points of the village.
local ON_THE_WEST_ROAD = {x = 150, y = 552}
local VILLAGE_WEST_EDGE = {x = 16, y = 556}
local ON_THE_NORTH_ROAD = {x = 720, y = 120}
local VILLAGE_NORTH_EDGE = {x = 696, y = 10}
local ON_THE_SOUTH_ROAD = {x = 632, y = 860}
local VILLAGE_SOUTH_EDGE = {x = 604, y = 950}

-- The screen point of a point of the world map. The map is smaller than the view, which centres it.
function worldMap.onTheMap(point)
    local x, y, width, height = Zorbelin_GetAreaScreen("WORLD_MAP_AREA")
    return math.floor(x + point.x + (width - MAP.width) / 2), math.floor(y + point.y + (height - MAP.height) / 2)
end

-- The world map, as the area map's button shows it for looking only: how many pixels about a place on it are of the
-- white of a place's label, or the pale blue of one that no road leads to, which neither the parchment, nor a road,
-- nor the river has. From the world, and back to it.
function worldMap.inkAbout(point, picture)
    return worldMap.countAbout(point, function(red, green, blue) return blue > 235 and red > 150 and green > 150 end,
        picture)
end

-- The same for the pixels of any colour that `is` tells.
function worldMap.countAbout(point, is, picture)
    display.send("key m")
    menus.waitForTop("AREA_MAP")
    display.click("mapWorld")
    menus.waitForTop("WORLD_MAP")
    play.frames(5)
    local x, y = worldMap.onTheMap(point)
    local ink = display.count({x = x - 60, y = y - 30, width = 120, height = 90}, is)
    if picture then display.keep(picture) end
    display.click("worldMapDone")
    play.waitFor("the world map to close", function() return Zorbelin_GetCurrentScreenName() ~= "WORLD_MAP" end, 60)
    if Zorbelin_GetCurrentScreenName() == "AREA_MAP" then display.click("mapDone") end
    menus.waitForTop("WORLD_ACTIONBAR")
    play.waitFor("the view to zoom back", function() return not worldScreen:IsAutoZooming() end, 300)
    return ink
end

function worldMap.click(point)
    display.send("mousemove %d %d", worldMap.onTheMap(point))
    display.send("click 1")
end

local function click(point)
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(2)
    Zorbelin_ClickWorldAt(point.x, point.y)
end

-- The chosen members along a road, after the fighter, and off the village's edge where it ends, where the map opens.
local function leaveTheVillage(road, edge)
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(3)
    click(road)
    -- The others follow the fighter in single file, and have caught up with him some while after he has come.
    play.frames(450)
    Zorbelin_LookAtObjectInWorld("fighter") -- the view follows him to the edge
    play.frames(3)
    -- A chosen member that has not caught up, farther than the party's reach from the point of the edge, holds the
    -- party back without a word (the player sees where he is), and one left out of the choice with the gather message
    -- (the larger party of a whole game meets this); the player waits for him, chooses the whole party again, and
    -- clicks again.
    for _ = 1, 3 do
        Zorbelin_HoverMouseOver(edge.x, edge.y)
        play.frames(4)
        click(edge)
        if pcall(menus.waitForTop, "WORLD_MAP") then return end
        play.chooseTheParty()
        Zorbelin_LookAtObjectInWorld("fighter")
        play.frames(300)
    end
    menus.waitForTop("WORLD_MAP")
end

function worldMap.leaveTheVillageWest() leaveTheVillage(ON_THE_WEST_ROAD, VILLAGE_WEST_EDGE) end

-- The same by the road that leaves the village northward, past the well.
function worldMap.leaveTheVillageNorth() leaveTheVillage(ON_THE_NORTH_ROAD, VILLAGE_NORTH_EDGE) end

-- And by the road past the signpost, southward.
function worldMap.leaveTheVillageSouth() leaveTheVillage(ON_THE_SOUTH_ROAD, VILLAGE_SOUTH_EDGE) end

-- The first saved game continued, the whole party chosen by its key and led off the village's west edge, and over the
-- map to that place (`name` for the waits): in the world there, some frames on. `beforeSettingOff`, when given, runs
-- in the village first.
local PATIENCE = 1800 -- frames: a journey and a walk across a place
function worldMap.travelFromTheFirstSave(place, name, beforeSettingOff)
    menus.waitForTop("START")
    menus.click("startContinue")
    menus.waitForTop("WORLD_ACTIONBAR")
    play.frames(30)
    if beforeSettingOff then beforeSettingOff() end
    display.focus()
    play.chooseTheParty()
    worldMap.leaveTheVillageWest()
    worldMap.click(place)
    play.waitFor(name .. " to be picked", function() return worldMapScreen:IsTravelButtonClickable() end, 60)
    display.click("worldMapTravel")
    play.waitFor(name, function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, PATIENCE)
    play.frames(30)
end

return worldMap
