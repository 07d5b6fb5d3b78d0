-- The village's area map, opened by its key: its picture of the whole village, as large as fits into the map's item
-- and centred in it, and the notes that it shows.
local display = require "display"
local menus = require "menus"
local play = require "play"

local village_map = {}

local VILLAGE_SIZE = {width = 1280, height = 960}
local PICTURE_SIZE = {width = 933, height = 700}

-- The screen point of a world point on the map's picture.
function village_map.onThePicture(point)
    local x, y, width, height = Zorbelin_GetAreaScreen("AREA_MAP_TARGET")
    local left = x + math.floor((width - PICTURE_SIZE.width) / 2)
    local top = y + math.floor((height - PICTURE_SIZE.height) / 2)
    return left + math.floor(point.x * PICTURE_SIZE.width / VILLAGE_SIZE.width),
        top + math.floor(point.y * PICTURE_SIZE.height / VILLAGE_SIZE.height)
end

-- ---- The garden's far end, which none of the party has seen when a game begins

village_map.GARDEN_END = {x = 1180, y = 480} -- a world point
-- Of a patch's mean brightness there on the map: under the fog, and known though out of sight.
village_map.UNDER_FOG, village_map.KNOWN = 30, 60

-- The mean brightness of a few pixels about the garden's far end on the map's picture, which shows.
function village_map.gardenOnThePicture()
    local x, y = village_map.onThePicture(village_map.GARDEN_END)
    local sum = 0
    for dy = -4, 4, 4 do
        for dx = -4, 4, 4 do sum = sum + display.brightness(x + dx, y + dy) end
    end
    return sum / 9
end

-- The same, by the map opened with its key and shut again.
function village_map.gardenOnTheMap()
    village_map.open()
    local brightness = village_map.gardenOnThePicture()
    village_map.close()
    play.frames(30)
    return brightness
end

-- The note buttons that the map shows, by their tooltips' texts. A struck note leaves its settings behind, but not
-- its cell of the grid.
function village_map.notes()
    local texts = {}
    for id, note in pairs(_G.mapnoteSettings or {}) do
        local at = note.worldCoord
        local column = at and _G.areaNoteGrid and _G.areaNoteGrid[at.x]
        if column and column[at.y] == id then texts[#texts + 1] = Zorbelin_FetchString(note.text or -1) end
    end
    table.sort(texts)
    return table.concat(texts, "|")
end

function village_map.open()
    display.focus()
    display.send("key m")
    menus.waitForTop("AREA_MAP")
    -- The world's view zooms out to the whole village, behind the picture.
    play.waitFor("the view to zoom out", function() return not worldScreen:IsAutoZooming() end, 300)
    play.frames(5)
end

-- Once the world's view has zoomed back in.
function village_map.close()
    menus.click("mapDone")
    menus.waitForTop("WORLD_ACTIONBAR")
    play.waitFor("the view to zoom back", function() return not worldScreen:IsAutoZooming() end, 300)
end

-- Opens the map and closes it again until it shows a note that holds the text, within that many seconds: in a game of
-- several machines a note reaches each machine's map by way of the host, over the network.
function village_map.awaitNote(text, seconds)
    play.waitFor("the note on the map", function()
        village_map.open()
        local notes = village_map.notes()
        village_map.close()
        return notes:find(text, 1, true)
    end, seconds)
end

return village_map
