-- A walk about the sample's village, for the play tests that walk it: with the engine's emulated clicks, or with the
-- real mouse of the X server. The party goes from the well round the garden wall, the gate being shut, through the gap
-- at the wall's end where Old Aldous stands, who is pushed aside and steps back, into the fog beyond; then to the inn's
-- cellar door, first one of them alone, then all together; down in the cellar it turns back up the stairs, and the
-- village is as it was left.

local display = require "display"
local menus = require "menus"
local play = require "play"

local walk = {}

local SCREEN = {width = 1024, height = 768}

-- World points of the village.
local ELDER = {x = 952, y = 402} -- in the gap between the garden wall and the cottage's fence
local PAST_THE_ELDER = {x = 1060, y = 430} -- in the garden, where the party has seen from the well
local WELL = {x = 620, y = 480} -- the middle of the region round it
local BY_THE_WELL = {x = 620, y = 560} -- where the party sets off, in sight of the gap
local GARDEN_END = {x = 1180, y = 480} -- behind the garden wall, and out of sight from the well
local CELLAR_DOOR = {x = 308, y = 316}
local BY_THE_INN = {x = 330, y = 420} -- a few steps from the cellar door
local CELLAR_STAIRS = {x = 440, y = 300}
local CELLAR_ARRIVAL = {x = 462, y = 385} -- where the leader comes down

local GATHER = "You must gather your party before venturing forth."
local PARTY = {"Brann", "Isolde", "Corvin"}
local PATIENCE = 1800 -- frames: a walk across the village

local function clamp(value, low, high) return math.max(low, math.min(high, value)) end

-- Where the view's corner is once it has been centred on a point. It may show the black beyond the village's edge.
local function cornerFor(point)
    return point.x - math.floor(SCREEN.width / 2), point.y - math.floor(SCREEN.height / 2)
end

-- The view's corner in the world, as far as the script has put it.
local corner = {x = 0, y = 0}

-- The screen point of a world point.
function walk.toScreen(point) return point.x - corner.x, point.y - corner.y end

-- The view centred on a creature that stands at `at`; answers the screen point of a world point.
local function lookAt(name, at)
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(3)
    corner.x, corner.y = cornerFor(at)
    return walk.toScreen
end

local function bright(x, y)
    local sum = 0
    for dy = -6, 6, 6 do
        for dx = -6, 6, 6 do sum = sum + display.brightness(x + dx, y + dy) end
    end
    return sum / 9
end

-- The screen gone black, as it does before a journey.
local function dark() return bright(512, 384) < 10 and bright(200, 200) < 10 and bright(800, 500) < 10 end

-- How many of the points are lit. The pointer and the chosen ones' circles are drawn over a black screen too, so a
-- picture is told by several points, none of them where the pointer or the one looked at stands.
local function lit(points)
    local count = 0
    for _, point in ipairs(points) do
        if bright(point[1], point[2]) > 40 then count = count + 1 end
    end
    return count
end

-- The village drawn: round the middle, where the fog leaves at least half of it.
local VILLAGE_VIEW = {{300, 200}, {512, 200}, {724, 200}, {300, 384}, {724, 384}, {300, 560}, {512, 560}, {724, 560}}
-- The cellar's floor round the fighter come down the stairs, with him in the middle.
local CELLAR_FLOOR = {{420, 420}, {600, 300}, {300, 440}, {480, 260}}

-- Who the tooltip beside the pointer names, once the pointer has rested on a world point.
local function whoIsAt(input, point)
    _G.currentCharacterTooltip = ""
    input.hover(point)
    play.frames(6)
    return _G.currentCharacterTooltip or ""
end

-- Whom the pointer finds about a point: 72 pixels to either side, 48 up and down.
local function whoIsAbout(input, point)
    local seen = {}
    for dy = -48, 48, 24 do
        for dx = -72, 72, 24 do
            local name = whoIsAt(input, {x = point.x + dx, y = point.y + dy}):match("^[^\n]*")
            seen[name] = true
        end
    end
    return seen
end

-- A walk keeps its destination once it is there, so "still moving" says nothing of arriving: the party has arrived
-- when every one of them stands about the point.
local function waitForParty(input, what, point)
    play.waitFor(what, function()
        local seen = whoIsAbout(input, point)
        for _, name in ipairs(PARTY) do
            if not seen[name] then return false end
        end
        return true
    end, PATIENCE / 200) -- each look about takes some two hundred frames
end

-- `input` has click(point) and hover(point) in world points, and portrait(slot).
function walk.run(input)
    menus.waitForTop("START")
    menus.click("startContinue")
    menus.waitForTop("WORLD_ACTIONBAR")
    play.frames(30)
    display.focus()
    play.check(not game:SelectAll(), "the whole party is not chosen at the start")

    -- The garden's far end lies in the fog, black on the screen.
    local onScreen = lookAt("gardener", {x = 1030, y = 536})
    display.keep("walk_fog")
    play.check(bright(onScreen(GARDEN_END)) < 20, "the garden is not in the fog")

    -- Into the garden, the gate being shut, in formation: the way in is the gap at the garden wall's end, where the
    -- elder stands. He is pushed aside, one of them stands where he stood, and once they are through he steps back.
    lookAt("elder", ELDER)
    play.check(whoIsAt(input, ELDER):find("Old Aldous"), "the elder is not in the gap")
    display.keep("walk_start")
    input.click(PAST_THE_ELDER)
    play.waitFor("the elder to be pushed aside", function()
        local there = whoIsAt(input, ELDER)
        if there:find("Old Aldous") then return false end
        if there ~= "" then display.keep("walk_past_the_elder") end
        return true
    end, PATIENCE / 8) -- each look takes a few frames
    waitForParty(input, "the party past the elder", PAST_THE_ELDER)
    play.waitFor("the elder to step back", function() return whoIsAt(input, ELDER):find("Old Aldous") end,
        PATIENCE / 8)

    -- Round the cottage's fence to the garden's far end, out of sight from the well.
    lookAt("gardener", {x = 1030, y = 536})
    input.click(GARDEN_END)
    waitForParty(input, "the party at the garden's end", GARDEN_END)
    onScreen = lookAt("gardener", {x = 1030, y = 536})
    play.check(bright(onScreen(GARDEN_END)) > 60, "the fog did not lift in the garden")
    display.keep("walk_in_the_garden")

    -- The fighter alone goes ahead to the inn, the others staying in the garden.
    input.portrait(0)
    lookAt("Well", WELL)
    input.click(BY_THE_INN)
    play.waitFor("the fighter by the inn", function() return whoIsAt(input, BY_THE_INN):find("Brann") end, PATIENCE / 8)

    -- A click on the cellar door sends the whole party: the fighter is there at once, and the door will not take him
    -- without the others. Once they have come, a save of their own, a fade to black, and the cellar.
    _G.worldMessageBoxText = ""
    input.click(CELLAR_DOOR)
    play.waitFor("the gather message", function()
        return (_G.worldMessageBoxText or ""):find(GATHER, 1, true)
    end, PATIENCE)
    display.keep("walk_gather")
    play.waitFor("the fade", dark, PATIENCE)
    play.waitFor("the autosave", function()
        return play.read(play.home("save/000000000-Autosave/TAVOSH.GAM"))
    end, PATIENCE)
    -- The cellar's floor round the fighter, and the dark round it.
    play.waitFor("the cellar", function()
        lookAt("fighter", CELLAR_ARRIVAL)
        return lit(CELLAR_FLOOR) >= 3 and display.brightness(10, 10) < 20 and display.brightness(1000, 600) < 20
    end, PATIENCE / 4) -- each look takes a few frames
    display.keep("walk_cellar")

    -- Up the stairs again, and the village is as they left it: the elder in his gap, the garden seen. (The light of the
    -- hour and the neighbours' strolls change its picture meanwhile.)
    input.click(CELLAR_STAIRS)
    play.waitFor("the fade", dark, PATIENCE)
    play.waitFor("the village", function() return lit(VILLAGE_VIEW) >= 5 end, PATIENCE)
    play.frames(30)
    -- The gap lies in the fog from the inn; the fighter goes back to where they set off, in sight of it.
    input.portrait(0)
    lookAt("Well", WELL)
    input.click(BY_THE_WELL)
    play.waitFor("the fighter by the well", function() return whoIsAbout(input, BY_THE_WELL)["Brann"] end,
        PATIENCE / 100) -- each look about takes some two hundred frames
    lookAt("elder", ELDER)
    play.waitFor("the elder in his gap", function() return whoIsAt(input, ELDER):find("Old Aldous") end, PATIENCE / 8)
    onScreen = lookAt("gardener", {x = 1030, y = 536})
    play.check(bright(onScreen(GARDEN_END)) > 60, "the garden is in the fog again")
    display.keep("walk_back")
    play.quit()
end

return walk
