-- The grove's beasts, which come of themselves. The party goes over the world map to the grove, where it arrives at
-- dusk: the fox that its spawn description sends out whenever the party comes in is by the hermit's hut, out of the
-- sight of the entrance, and a few seconds on two owls have come over the clearing, the dusk's list. The party steps
-- on the warren, whose script stirs two spawn points out of its sight: the den sends out its one hare at once and is
-- switched off, and the burrow, switched on, sends out its three hares by itself. None of them comes again: a while
-- later each place holds as many as it did. A night's rest brings the night's hares onto the warren. Last, a script
-- stirs the sett low in the south-east and calls on it: the pair of hares of its spawn group come out there, once.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local grove = require "grove"
local menus = require "menus"
local play = require "play"

local HOUR = grove.HOUR
local PATIENCE = 1800 -- frames
local walkTo, hourNow = grove.walkTo, grove.hour

-- World points of the grove.
local CLEARING = {x = 620, y = 330}
local FOX = {x = 520, y = 100}
local OWLS = {x = 720, y = 240}
local WARREN = {x = 420, y = 190}
local DEN = {x = 260, y = 720}
-- Where the burrow's three hares may stand: the spots of a formation, chosen by chance and turned towards the party,
-- lie up to eight cells of the search grid (128 pixels) from the burrow at (600, 740), which is near the grove's
-- southern edge.
local BURROW_GROUND = {left = 470, top = 630, right = 730, bottom = 770}
local SOUTH = {x = 440, y = 600}

-- How many the pointer names so in a box of the world: the points where it does, in groups of those close to each
-- other.
local function countIn(name, box)
    local found = {}
    for y = box.top, box.bottom, 12 do
        for x = box.left, box.right, 16 do
            local at = {x = x, y = y}
            if play.whoIsAt(at) == name then
                local near = false
                for _, other in ipairs(found) do
                    if math.abs(other.x - at.x) <= 24 and math.abs(other.y - at.y) <= 18 then near = true end
                end
                if not near then found[#found + 1] = at end
            end
        end
    end
    return #found
end

-- The same about a point.
local function countNear(name, point, reach)
    return countIn(name, {left = point.x - reach, top = point.y - reach, right = point.x + reach, bottom = point.y + reach})
end

grove.reach()
display.keep("spawning_arrival")
local hour = hourNow()
play.check(hour >= 18, "the party comes to the grove at hour " .. hour)

-- At dusk: the fox, by the hut, and the owls once the list's first timed call has started its clock.
walkTo(CLEARING)
display.keep("spawning_clearing")
play.equal(countNear("Fox", FOX, 48), 1, "the foxes by the hut")
play.waitFor("the owls", function()
    play.frames(60)
    return countNear("Owl", OWLS, 36) == 2
end, 8)
display.keep("spawning_owls")

-- The warren stirs the den and the burrow.
walkTo(WARREN)
play.waitFor("the warren's script", function() return Zorbelin_GetScriptVarInt("GroveWarren") == 1 end, 300)
play.frames(120)
walkTo(CLEARING)
walkTo(SOUTH)
display.keep("spawning_south")
play.equal(countNear("Hare", DEN, 48), 1, "the den's hares")
play.equal(countIn("Hare", BURROW_GROUND), 3, "the burrow's hares")

-- Nothing comes again: the den is off, the burrow switched itself off, and the fox and the owls are all there.
walkTo(CLEARING)
walkTo(WARREN)
play.frames(300)
walkTo(CLEARING)
walkTo(SOUTH)
play.equal(countNear("Hare", DEN, 48), 1, "the den's hares a while later")
play.equal(countIn("Hare", BURROW_GROUND), 3, "the burrow's hares a while later")
walkTo(CLEARING)
play.equal(countNear("Fox", FOX, 48), 1, "the foxes by the hut a while later")
play.equal(countNear("Owl", OWLS, 36), 2, "the owls a while later")
play.equal(countNear("Hare", WARREN, 36), 0, "the hares on the warren at dusk")

-- A night's rest, after any dream it brings: the night's list sends two hares onto the warren.
local before = timer:GetCurrentTime()
menus.press("r")
play.waitFor("the night's rest", function()
    return timer:GetCurrentTime() > before + 7 * HOUR or Zorbelin_GetCurrentScreenName() == "CHAPTER"
end, PATIENCE)
if Zorbelin_GetCurrentScreenName() == "CHAPTER" then menus.click("chapterDone") end
menus.waitForTop("WORLD_ACTIONBAR")
hour = hourNow()
play.check(hour < 6, "the night's rest ends at hour " .. hour)
Zorbelin_LookAtObjectInWorld("fighter")
play.waitFor("the night's hares", function()
    play.frames(60)
    return countNear("Hare", WARREN, 36) == 2
end, 8)
display.keep("spawning_night")
play.frames(300)
play.equal(countNear("Hare", WARREN, 36), 2, "the night's hares a while later")

-- The sett sends out its group, its pair of hares, wherever they find room about it.
local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script
local SETT_GROUND = {left = 730, top = 620, right = 990, bottom = 780}
local BY_THE_SETT = {x = 740, y = 620}
C:Eval('SpawnPtActivate("CR5Sett")', AREA_SCRIPT)
-- A spawn point takes the call only once it is on, which the word that switches it on makes it a moment later.
play.frames(30)
C:Eval('SpawnPtSpawn("CR5Sett")', AREA_SCRIPT)
play.frames(30)
walkTo(BY_THE_SETT)
display.keep("spawning_sett")
play.equal(countIn("Hare", SETT_GROUND), 2, "the sett's hares")
play.quit()
