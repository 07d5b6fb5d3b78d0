-- The village's area map as scripts change it: two notes that scripts put at one place before the map is first opened
-- there, which it lays as one note, the later under the earlier; a note that a script puts on the map, and strikes
-- again; two that scripts put at one place while the map is shut, which it shows as one note, the later under the
-- earlier; the whole village shown as seen, the garden's far end too, which none of the party has been near, and the
-- note put there while it lay under the fog, which the map shows only now; and all of it forgotten again, so that the
-- map lies under the fog once more, the party's own place as much as the garden.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"
local village_map = require "village_map"

local FIGHTER = 0 -- the portrait slot
local NOTE = "The old stones, where the beast of Orla's tale lay"
local STONES = {x = 230, y = 470}
local WELL_NOTE = "The well, where the water tastes of iron"
local WELL_NOTE_MORE = "A copper was thrown in for luck"
local WELL = {x = 620, y = 540}
local VILLAGE = "HAMLET"
-- World points of the village: where the party sets off, and the far end of the garden, which none of them has seen.
local VILLAGE_START = {x = 620, y = 560}
local GARDEN_END = {x = 1180, y = 480}

-- The mean brightness of a few pixels about a screen point.
local function brightAbout(x, y)
    local sum = 0
    for dy = -4, 4, 4 do
        for dx = -4, 4, 4 do sum = sum + display.brightness(x + dx, y + dy) end
    end
    return sum / 9
end

-- The yellow of a note's pin of the first colour, which neither the fog nor the garden has.
local function isPinYellow(red, green, blue) return red > 200 and green > 160 and blue < 110 end
local PIN_ROOM = 50 -- screen pixels about a point of the picture where its note's pin is drawn

-- What the map shows: its notes, how bright the garden's far end and the party's place are on its picture, and how
-- much of a yellow pin it shows about the garden's far end.
local function theMap(picture)
    village_map.open()
    local fogX, fogY = village_map.onThePicture(GARDEN_END)
    local seenX, seenY = village_map.onThePicture(VILLAGE_START)
    local pinBox = {x = fogX - PIN_ROOM, y = fogY - PIN_ROOM, width = 2 * PIN_ROOM, height = 2 * PIN_ROOM}
    local shown = {notes = village_map.notes(), garden = brightAbout(fogX, fogY), party = brightAbout(seenX, seenY),
        pin = display.count(pinBox, isPinYellow)}
    if picture then display.keep(picture) end
    village_map.close()
    return shown
end

quest.begin()
local note = play.strrefOf(NOTE)

-- ---- Two notes at one place before the map is opened

local LANE_NOTE, STONES_NOTE = "The lane to the mill, as the miller's boy tells it", "Mind the loose stones by the ditch"
local LANE = {x = 420, y = 600}
for _, text in ipairs({LANE_NOTE, STONES_NOTE}) do
    C:Eval(("AddMapNote([%d.%d], %d, 0)"):format(LANE.x, LANE.y, play.strrefOf(text)), FIGHTER)
end
play.waitFor("the fighter to put the lane's notes", function() return play.inArea(FIGHTER, VILLAGE) end, 10)
local lane = theMap().notes
play.check(lane:find(LANE_NOTE .. "\n" .. STONES_NOTE, 1, true), "the lane's two notes are not one: " .. lane)
play.equal(select(2, lane:gsub(STONES_NOTE, "")), 1, "the notes that tell of the loose stones")

-- ---- A note, and struck again

C:Eval(("AddMapNote([%d.%d], %d, 0)"):format(STONES.x, STONES.y, note), FIGHTER)
play.waitFor("the note on the map", function() return theMap().notes:find(NOTE, 1, true) end, 10)
C:Eval(("RemoveMapNote([%d.%d], %d)"):format(STONES.x, STONES.y, note), FIGHTER)
play.waitFor("the note struck", function() return not theMap().notes:find(NOTE, 1, true) end, 10)

-- ---- Two notes at one place, the second put there while the map is shut

local function noteAtTheWell(text)
    C:Eval(("AddMapNote([%d.%d], %d, 0)"):format(WELL.x, WELL.y, play.strrefOf(text)), FIGHTER)
end
noteAtTheWell(WELL_NOTE)
play.waitFor("the well's note on the map", function() return theMap().notes:find(WELL_NOTE, 1, true) end, 10)
noteAtTheWell(WELL_NOTE_MORE)
play.waitFor("the fighter to put the second note", function() return play.inArea(FIGHTER, VILLAGE) end, 10)
local both = WELL_NOTE .. "\n" .. WELL_NOTE_MORE
local notes = play.waitFor("the well's two notes as one", function()
    local shown = theMap().notes
    return shown:find(both, 1, true) and shown
end, 10)
play.equal(select(2, notes:gsub(WELL_NOTE_MORE, "")), 1, "the notes that tell of the copper")

-- ---- All seen, and all forgotten

local first = theMap()
play.check(first.garden < 60, "the garden's far end is not under the fog at the start")
C:Eval(("AddMapNote([%d.%d], %d, 0)"):format(GARDEN_END.x, GARDEN_END.y, note), FIGHTER)
local hidden = play.waitFor("the note under the fog", function()
    local shown = theMap()
    return shown.notes:find(NOTE, 1, true) and shown
end, 10)
play.equal(hidden.pin, 0, "the pixels of a pin that the map shows under the fog")
C:Eval("Explore()", FIGHTER)
-- The garden's far end is a darker green than the square, seen or not.
local seen = play.waitFor("the garden's far end seen", function()
    local shown = theMap()
    return shown.garden > first.garden + 40 and shown
end, 10)
play.check(seen.pin > 50, ("the note's pin is not shown once the place is seen: %d pixels"):format(seen.pin))
C:Eval(("RemoveMapNote([%d.%d], %d)"):format(GARDEN_END.x, GARDEN_END.y, note), FIGHTER)
play.waitFor("the note struck", function() return not theMap().notes:find(NOTE, 1, true) end, 10)
C:Eval("UndoExplore()", FIGHTER)
local forgotten = play.waitFor("the garden's far end under the fog again", function()
    local shown = theMap("map_marks_forgotten")
    return shown.garden < first.garden + 10 and shown
end, 10)
play.check(forgotten.party < first.party - 100, ("the party's place stayed seen: %d"):format(forgotten.party))
play.quit()
