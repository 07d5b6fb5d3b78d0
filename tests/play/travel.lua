-- The party walks to the village's west edge, and the world map opens: the labels give the hours of the way to each
-- place. It travels over two links, by the crossroads, to the grove: the clock moves on by the hours of both, an
-- autosave is written, and the party comes in at the grove's entrance in its formation. On the way back it is stopped
-- in the copse by the road, the one certain encounter of that road, which is then spent: a save made there holds it
-- no longer. From the copse's edge the map opens halfway along that road, and the rest of it takes half its hours.
-- Escape closes the map without a journey.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local saved = require "saved_game"
local worldMap = require "world_map"

local HOUR = 4500 -- game ticks
-- What a journey of so many hours moves the clock on by, as it is read before the party sets out and once it has
-- arrived: the clock, stopped on the way, gives back one tick, and the world may have run a few on arrival.
local function tookHours(ticks, hours) return ticks >= hours * HOUR - 1 and ticks < hours * HOUR + 45 end
local PARTY = {"Brann", "Isolde", "Corvin", "Maren"} -- in the order of their portraits
local PATIENCE = 1800 -- frames: a walk across a place

-- World points.
local GROVE_ENTRANCE = {x = 920, y = 452} -- the party comes in facing west, toward the hermit's fire
local GROVE_EAST_EDGE = {x = 1010, y = 450}
local COPSE_MIDDLE = {x = 512, y = 384}
local COPSE_EAST_EDGE = {x = 1010, y = 465} -- where the road runs off the copse
local BY_THE_COPSE_EDGE = {x = 900, y = 448} -- on the road before it

-- Where each of the party stands in the formation about its leader's cell, in the middle of its cell: the sample's
-- party walks in single file, and comes in from a journey laid out as a T: its two wings five cells (of 16 by 12
-- pixels) to the leader's either side, the fourth five cells behind.
local function formationAbout(point, facing)
    local cellX, cellY = math.floor(point.x / 16), math.floor(point.y / 12)
    local function centre(dx, dy) return {x = (cellX + dx) * 16 + 8, y = (cellY + dy) * 12 + 6} end
    if facing == "west" then return {centre(0, 0), centre(0, -5), centre(0, 5), centre(5, 0)} end -- right is north
    return {centre(0, 0), centre(5, 0), centre(-5, 0), centre(0, 5)} -- facing north
end

local CROSSROADS, GROVE = worldMap.CROSSROADS, worldMap.GROVE
local ICON_HALF = 18
local onTheMap, clickOnTheMap = worldMap.onTheMap, worldMap.click

-- How many of the pixels in the band under an icon, where its label's second line stands, are dark: the text's
-- shadow, which the parchment round it never is.
local function darkUnder(point)
    local x, y = onTheMap(point)
    local count = 0
    for dy = ICON_HALF + 4, ICON_HALF + 16, 2 do
        for dx = -30, 30, 2 do
            if display.brightness(x + dx, y + dy) < 120 then count = count + 1 end
        end
    end
    return count
end

local function hover(point) Zorbelin_HoverMouseOver(point.x, point.y) end

local function click(point)
    hover(point)
    play.frames(2)
    Zorbelin_ClickWorldAt(point.x, point.y)
end

-- Who the tooltip beside the pointer names, once the pointer has rested on a world point.
local function whoIsAt(point)
    _G.currentCharacterTooltip = ""
    hover(point)
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):match("^[^\n]*")
end

-- Whether one of that name stands on this point's square or next to it.
local function standsAt(name, point)
    for dy = -12, 12, 12 do
        for dx = -16, 16, 16 do
            if whoIsAt({x = point.x + dx, y = point.y + dy}) == name then return true end
        end
    end
    return false
end

local function checkFormation(where, point, facing)
    for slot, spot in ipairs(formationAbout(point, facing)) do
        play.check(standsAt(PARTY[slot], spot),
            ("%s does not stand at (%d, %d) %s"):format(PARTY[slot], spot.x, spot.y, where))
    end
end

local function inTheWorld() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end

-- The encounter's probability on the one link that can bring the copse, in the world map of a saved game.
local function savedEncounterChance(slot)
    local map = play.check(saved.resource(play.home("save/" .. slot), "WORLDMAP.WMP"), "no world map in " .. slot)
    -- A link holds five encounter areas of eight letters, and then its probability.
    local at = play.check(map:find("COPSE\0\0\0", 1, true), "no link meets the copse in " .. slot)
    return saved.word(map, at + 5 * 8)
end

-- The party, chosen, off an edge of the place onto the world map, and on to the crossroads: the journey's ticks, once
-- the place it meets on the way or the crossroads themselves are there. The player brings the view over the party
-- first: the view stays where it was while the party walks up to an edge, which can leave the edge by the screen's
-- own, where the pointer scrolls the view and a click is a walk, not a journey.
local function toTheCrossroads(edge, arrival)
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(2)
    click(edge)
    menus.waitForTop("WORLD_MAP")
    local from = timer:GetCurrentTime()
    clickOnTheMap(CROSSROADS)
    play.waitFor("the crossroads to be picked", function() return worldMapScreen:IsTravelButtonClickable() end, 60)
    display.click("worldMapTravel")
    return play.waitFor(arrival, function() return inTheWorld() and timer:GetCurrentTime() end, PATIENCE) - from
end

menus.waitForTop("START")
menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()
play.check(not play.read(play.home("save/000000000-Autosave/TAVOSH.GAM")), "an autosave before any journey")
play.equal(game:GetFormation(), 0, "the party's formation") -- in single file, which arrives laid out as a T
-- The whole party chosen by its key, which gives the action bar its orders: the edge takes no party without them.
play.chooseTheParty()

-- Along the west road, and off the village's edge.
worldMap.leaveTheVillageWest()
local setOut = timer:GetCurrentTime()
play.check(worldMapScreen:IsTravelButtonVisible(), "the map is not open for a journey")
play.frames(10)
display.keep("travel_world_map")
play.check(darkUnder(GROVE) > 10, "the grove's label has no line of hours")
play.check(darkUnder(CROSSROADS) > 10, "the crossroads' label has no line of hours")

-- The grove, by the crossroads: four hours to the crossroads and eight on from there.
clickOnTheMap(GROVE)
play.waitFor("the grove to be picked", function() return worldMapScreen:IsTravelButtonClickable() end, 60)
display.keep("travel_grove_picked")
_G.worldMessageBoxText = ""
display.click("worldMapTravel")
local arrived = play.waitFor("the grove", function() return inTheWorld() and timer:GetCurrentTime() end, PATIENCE)
local journey = arrived - setOut
play.check(tookHours(journey, 12), "the journey took " .. journey .. " ticks")
play.check(play.read(play.home("save/000000000-Autosave/TAVOSH.GAM")), "no autosave")
play.equal(savedEncounterChance("000000000-Autosave"), 101, "the autosave's certain encounter")
play.waitFor("the journey's report", function()
    return (_G.worldMessageBoxText or ""):find("The journey took 12 hours.", 1, true)
end, 200)
play.frames(20)
display.keep("travel_grove")
checkFormation("at the grove's entrance", GROVE_ENTRANCE, "west")

-- Back east: the road to the crossroads is sure to bring the copse, halfway along it. Escape first closes the map
-- without a journey, and the edge opens it again.
_G.worldMessageBoxText = ""
click(GROVE_EAST_EDGE)
menus.waitForTop("WORLD_MAP")
local beforeEscape = timer:GetCurrentTime()
display.send("key Escape")
menus.waitForTop("WORLD_ACTIONBAR")
play.check(timer:GetCurrentTime() - beforeEscape < HOUR, "the map's Escape took the party on a journey")
-- The party has stepped back off the edge, and gathers there again first.
journey = toTheCrossroads(GROVE_EAST_EDGE, "the copse")
play.check(tookHours(journey, 4), "the stopped journey took " .. journey .. " ticks")
play.waitFor("the encounter's notice and the journey's report", function()
    local box = _G.worldMessageBoxText or ""
    return box:find("Something on the road stops the party.", 1, true) and box:find("The journey took 4 hours.", 1, true)
end, 200)
play.frames(20)
display.keep("travel_copse")
checkFormation("in the copse's middle", COPSE_MIDDLE, "north")

-- A quick save there: its world map has spent the certain encounter.
display.send("key q")
play.waitFor("the quick save", function() return play.read(play.home("save/000000001-Quicksave/TAVOSH.SAV")) end,
    PATIENCE)
play.frames(30)
play.equal(savedEncounterChance("000000001-Quicksave"), 1, "the quick save's encounter chance")

-- On from the copse by its east edge, which the party first walks up to: the map opens halfway along the road, and the
-- rest of it to the crossroads is half the road's eight hours, as long as the way from the grove to the stop.
play.chooseTheParty()
click(BY_THE_COPSE_EDGE)
play.waitFor("the party by the copse's east edge", function() return play.standsNear(PARTY[1], BY_THE_COPSE_EDGE) end,
    PATIENCE / 10)
journey = toTheCrossroads(COPSE_EAST_EDGE, "the crossroads")
play.check(tookHours(journey, 4), "the rest of the road took " .. journey .. " ticks")
play.quit()
