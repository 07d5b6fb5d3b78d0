-- The village's area map, by its key: the picture of the village, dark under the fog where the party has not been,
-- with a marker for each of the party where it stands. A click of the right button on a place the party has seen
-- opens a note, which the player writes and keeps; the game is saved and loaded again, and the map still has the
-- note, with its text. Then a note placed by the map's button (which, pressed again, lets it go), in a colour of the
-- player's choice; the first note given another colour, and the second struck out; a click on the map that moves
-- the world's view there, and the arrow keys that scroll it; and the double click and the wheel that lead back to
-- the world.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local village_map = require "village_map"

local NOTE = "Rats in the cellar"
local SECOND_NOTE = "Fresh water"
local SAVE_NAME = "With a note"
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

-- How many pixels about a screen point are the bright green of the party's markers, which the village's greens never
-- are.
local function markerGreen(x, y)
    local count = 0
    for dy = -40, 40, 2 do
        for dx = -60, 60, 2 do
            local red, green, blue = display.color(x + dx, y + dy)
            if green > 200 and red < 90 and blue < 90 then count = count + 1 end
        end
    end
    return count
end

menus.waitForTop("START")
menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()
village_map.open()
display.keep("area_map")

-- The fog: the garden's far end lies dark, the party's place is seen.
local seenX, seenY = village_map.onThePicture(VILLAGE_START)
local fogX, fogY = village_map.onThePicture(GARDEN_END)
play.check(brightAbout(fogX, fogY) < 60, "the garden's far end is not under the fog")
play.check(brightAbout(seenX, seenY) > 150, "the party's place is under the fog")

-- The party's markers where it stands, and none where nobody does.
play.check(markerGreen(seenX, seenY) >= 8, "no markers where the party stands")
local emptyX, emptyY = village_map.onThePicture({x = 300, y = 820}) -- the green south-west of the fire
play.equal(markerGreen(emptyX, emptyY), 0, "the marker pixels where nobody stands")

-- A note by a right click on the picture where the party stands, written and kept.
display.send("mousemove %d %d", seenX, seenY)
display.send("click 3")
menus.waitForTop("NOTE_ADD")
play.waitFor("the note's field to have the keys", function() return Zorbelin_TextEditHasFocus() == 1 end, 60)
display.send("type %s", NOTE)
play.waitFor("the note's text", function() return _G.mapNoteEdit == NOTE end, 60)
display.keep("area_map_note")
display.click("noteDone")
menus.waitForTop("AREA_MAP")
play.waitFor("the note on the map", function() return village_map.notes() == NOTE end, 60)
display.keep("area_map_noted")

-- Saved under a name of the player's own from the escape menu, and loaded again from it.
display.send("key Escape")
menus.waitForTop("WORLD_ACTIONBAR")
display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escSave")
menus.waitForTop("SAVE")
Zorbelin_EnterEdit(SAVE_NAME, "saveName")
menus.click("saveConfirm")
menus.waitForTop("WORLD_ACTIONBAR")
-- The world goes on a while after the save, and the load takes its clock back.
play.frames(120)
_G.mapnoteSettings = nil
local beforeTheLoad = timer:GetCurrentTime()
display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escLoad")
menus.waitForTop("LOAD")
menus.select(SAVE_NAME)
menus.click("loadConfirm")
play.waitFor("the game to load", function() return timer:GetCurrentTime() < beforeTheLoad end, 600)
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
village_map.open()
play.waitFor("the note on the loaded map", function() return village_map.notes() == NOTE end, 60)
display.keep("area_map_loaded")

-- The pixels of a colour in a note's pennant, which stands on the note's spot.
local PENNANT = {width = 38, height = 42}
local function pennantPixels(x, y, is)
    return display.count({x = x, y = y - PENNANT.height, width = PENNANT.width, height = PENNANT.height}, is)
end
local function isBlue(red, green, blue) return blue > 150 and red < 110 and green < 140 end
local function isRed(red, green, blue) return red > 150 and green < 90 and blue < 90 end
local function isYellow(red, green, blue) return red > 190 and green > 160 and blue < 110 end

local function noteIdOf(text)
    for id, note in pairs(_G.mapnoteSettings or {}) do
        if Zorbelin_FetchString(note.text or -1) == text then return id end
    end
end

local function writeTheNote(text, colour)
    play.waitFor("the note's field to have the keys", function() return Zorbelin_TextEditHasFocus() == 1 end, 60)
    display.send("type %s", text)
    play.waitFor("the note's text", function() return _G.mapNoteEdit == text end, 60)
    display.click("noteColour" .. colour)
    play.waitFor("the colour chosen", function() return mapScreen:GetColorChoice() == colour end, 30)
    display.click("noteDone")
    menus.waitForTop("AREA_MAP")
end

-- The first note stands in the pennant's first colour.
play.check(pennantPixels(seenX, seenY, isYellow) > 40, "the first note's pennant is not yellow")

-- A second note, placed by the map's button and a click where the well stands, in blue.
local WELL = {x = 700, y = 500}
local wellX, wellY = village_map.onThePicture(WELL)
display.click("mapPlaceNote")
play.check(mapScreen:InNotePlacementMode(), "the map is not placing a note")
-- The button pressed again lets the note go; a third time, it is to be placed after all.
display.click("mapPlaceNote")
play.check(not mapScreen:InNotePlacementMode(), "the second press left the map placing a note")
display.click("mapPlaceNote")
play.check(mapScreen:InNotePlacementMode(), "the third press did not take up the note again")
display.send("mousemove %d %d", wellX, wellY)
display.send("click 1")
menus.waitForTop("NOTE_ADD")
play.check(not mapScreen:InNotePlacementMode(), "the map is still placing a note")
writeTheNote(SECOND_NOTE, 3)
play.waitFor("the second note", function() return noteIdOf(SECOND_NOTE) end, 60)
play.waitFor("the blue pennant", function() return pennantPixels(wellX, wellY, isBlue) > 40 end, 30)
display.keep("area_map_blue")

-- The first note, opened by a click on its pennant, keeps its text and turns red.
display.send("mousemove %d %d", seenX + 8, seenY - PENNANT.height + 10)
display.send("click 1")
menus.waitForTop("NOTE_ADD")
play.equal(_G.mapNoteEdit, NOTE, "the opened note's text")
display.click("noteColour1")
display.click("noteDone")
menus.waitForTop("AREA_MAP")
play.waitFor("the red pennant", function() return pennantPixels(seenX, seenY, isRed) > 40 end, 30)
play.equal(_G.mapnoteSettings[noteIdOf(NOTE)].sequence, 1, "the first note's colour")

-- The second, opened by its pennant, struck out.
display.send("mousemove %d %d", wellX + 8, wellY - PENNANT.height + 10)
display.send("click 1")
menus.waitForTop("NOTE_ADD")
play.equal(_G.mapNoteEdit, SECOND_NOTE, "the opened note's text")
display.click("noteDelete")
menus.waitForTop("AREA_MAP")
play.waitFor("the second note gone", function() return not noteIdOf(SECOND_NOTE) end, 60)
play.equal(village_map.notes(), NOTE, "the notes left")
play.waitFor("the blue pennant gone", function() return pennantPixels(wellX, wellY, isBlue) < 5 end, 30)
display.keep("area_map_struck")
village_map.close()

-- A click on the map's east side moves the world's view east, as far as the village reaches: the fighter stands
-- further to the left once the map is closed.
local function fighterOnTheScreen()
    Zorbelin_HoverMouseOverObject("fighter")
    play.frames(2)
    return Zorbelin_GetMousePosition()
end
Zorbelin_LookAtObjectInWorld("fighter")
play.frames(3)
local fighterBefore = fighterOnTheScreen()
village_map.open()
display.send("mousemove %d %d", village_map.onThePicture({x = 1150, y = 560}))
display.send("click 1")
play.frames(5)
village_map.close()
play.frames(5)
local fighterAfter = fighterOnTheScreen()
play.check(fighterAfter < fighterBefore - 80, ("the view did not move east: the fighter from %d to %d"):format(
    fighterBefore, fighterAfter))

-- The right arrow key, held on the map, scrolls the world's view east: the fighter stands further to the left.
Zorbelin_LookAtObjectInWorld("fighter")
play.frames(3)
fighterBefore = fighterOnTheScreen()
village_map.open()
display.send("keydown Right")
play.frames(20)
display.send("keyup Right")
village_map.close()
fighterAfter = fighterOnTheScreen()
play.check(fighterAfter < fighterBefore - 60, ("the view did not scroll east: the fighter from %d to %d"):format(
    fighterBefore, fighterAfter))

-- A double click on the map, and a turn of the wheel up, each lead back to the world.
village_map.open()
display.send("mousemove %d %d", village_map.onThePicture({x = 400, y = 400}))
display.send("click --repeat 2 --delay 60 1")
menus.waitForTop("WORLD_ACTIONBAR")
village_map.open()
display.send("click 4")
menus.waitForTop("WORLD_ACTIONBAR")
play.quit()
