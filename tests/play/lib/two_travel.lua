-- For the play test of a party that travels in a session: where its members stand in the village and the cellar,
-- a member walked to a spot by a click, and the party come to the other side of a door.

local play = require "play"

local two_travel = {}

-- World points: before the inn's cellar door and on the village's west road (two, for two to stand there), and where those who come through the
-- door appear on either side of it.
two_travel.BY_THE_CELLAR_DOOR = {x = 300, y = 430}
two_travel.ON_THE_WEST_ROAD = {x = 150, y = 552}
two_travel.FURTHER_ON_THE_ROAD = {x = 200, y = 546} -- a few steps short of it, where a second waits
two_travel.VILLAGE_WEST_EDGE = {x = 16, y = 556}
two_travel.VILLAGE_ARRIVAL = {x = 285, y = 410}
two_travel.CELLAR_ARRIVAL = {x = 462, y = 385}

local HOUR = 4500 -- game ticks

-- A member of the party, by its portrait, sent to a spot by a click on the ground; it stands there, or next to it.
function two_travel.walk(portrait, name, spot)
    play.waitFor(name .. " to set off", function()
        play.choose(portrait)
        Zorbelin_OnPortraitDblClick(portrait)
        play.frames(3)
        play.clickGround(spot)
        play.frames(5)
        return Zorbelin_IsPlayerMoving() or play.standsNear(name, spot)
    end, 60)
    play.waitFor(name .. " at the spot", function() return play.standsNear(name, spot) end, 40)
end

-- In a session the host moves everybody, with no fade: each of them comes to stand about the point where those who
-- come through the door appear. The pointer looks about it, some 600 frames a look.
function two_travel.arrive(names, point, where)
    for _, name in ipairs(names) do
        play.waitFor(name .. " in " .. where, function() return play.whereNear(name, point, 2) end, 8)
    end
    play.frames(30)
end

-- Back in the world once the journey to the crossroads, four hours, has taken the party there.
function two_travel.awaitTheCrossroads(setOut)
    play.waitFor("the crossroads", function()
        return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" and timer:GetCurrentTime() >= setOut + 4 * HOUR - 1
    end, 7200)
end

-- Come to the crossroads by its east entrance, facing west, each slot's character stands at its own place of the
-- formation, whichever machine put it there: the first slot's on the entrance's cell, the second's four cells to the
-- north of it.
two_travel.CROSSROADS_PLACES = {{name = "Hale", at = {x = 936, y = 390}}, {name = "Clio", at = {x = 936, y = 342}}}

function two_travel.atTheirPlaces()
    for _, place in ipairs(two_travel.CROSSROADS_PLACES) do
        play.waitFor(place.name .. " at its own place",
            function() return play.whereNear(place.name, place.at, 1) end, 8)
    end
end

-- Back in the world, stopped on the way by the encounter that was forced on the journey: the party stands about the
-- copse's middle, for the encounter named no entrance, and no time has gone, for it never came to the end of the road.
-- The host chose the journey, and its own choice met no encounter on the road, so only the clients, told of an
-- encounter by the host, say so: `noticed` asks for the notice in the message box.
two_travel.COPSE_MIDDLE = {x = 512, y = 384}

function two_travel.awaitTheEncounter(setOut, noticed)
    _G.worldMessageBoxText = ""
    play.waitFor("the world again", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, 7200)
    for _, name in ipairs({"Hale", "Clio"}) do
        play.waitFor(name .. " in the copse", function() return play.whereNear(name, two_travel.COPSE_MIDDLE, 3) end, 8)
    end
    local gone = timer:GetCurrentTime() - setOut
    play.check(gone < HOUR, "the journey that was stopped took " .. gone .. " ticks")
    local notice = (_G.worldMessageBoxText or ""):find("Something on the road stops the party.", 1, true) ~= nil
    play.check(notice == noticed, noticed and "no notice of the encounter" or "a notice of an encounter on the road")
end

return two_travel
