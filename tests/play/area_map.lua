-- The village's area map, by its key: the picture of the village, dark under the fog where the party has not been,
-- with a marker for each of the party where it stands. A click of the right button on a place the party has seen
-- opens a note, which the player writes and keeps; the game is saved and loaded again, and the map still has the
-- note, with its text.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local village_map = require "village_map"

local NOTE = "Rats in the cellar"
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
display.send("type '%s'", NOTE)
play.waitFor("the note's text", function() return mapNoteEdit == NOTE end, 60)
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
mapnoteSettings = nil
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
play.quit()
