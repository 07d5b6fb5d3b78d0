-- The grove at the end of the west road, as the tests of its beasts, its weather and its sounds reach it: continued
-- from the first saved game, over the world map, and walked about by the whole party.

local display = require "display"
local play = require "play"
local worldMap = require "world_map"

local grove = {}

grove.HOUR = 4500 -- game ticks
local PATIENCE = 1800 -- frames: a walk across a place
local PARTY = {Brann = true, Isolde = true, Corvin = true, Maren = true}

-- The game's hour of the day.
function grove.hour() return math.floor(timer:GetCurrentTime() % (24 * grove.HOUR) / grove.HOUR) end

-- The first saved game continued, and the party, which sets out in the morning, in the grove twelve hours on.
function grove.reach()
    worldMap.travelFromTheFirstSave(worldMap.GROVE, "the grove")
end

-- Whether the pointer finds one of the party about the point.
local function partyAt(point)
    for dy = -12, 12, 12 do
        for dx = -32, 32, 16 do
            if PARTY[play.whoIsAt({x = point.x + dx, y = point.y + dy})] then return true end
        end
    end
    return false
end

-- The whole party, sent to a point, where one of them stands in the end: the walk is over when the pointer finds
-- one there, with the view on the fighter.
function grove.walkTo(point)
    play.chooseTheParty()
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(2)
    Zorbelin_ClickWorldAt(point.x, point.y)
    play.waitFor("the party at " .. point.x .. ", " .. point.y, function()
        play.frames(60)
        Zorbelin_LookAtObjectInWorld("fighter")
        play.frames(3)
        return partyAt(point)
    end, PATIENCE / 60)
    play.frames(60)
end

return grove
