-- The menus' own editor, as one who lays out menus works it on the title, with the option "UI Edit Mode" on: F11
-- switches it on; the mouse takes the Continue button by its right edge and widens it, and takes the Quit button by its
-- middle and moves it; each release writes the menus with the new numbers to override/UI.menu. Ctrl+Z undoes the last
-- change on the screen, F5 reads the written file again, which brings it back, and reads past a word that no menu
-- knows, typed into it by hand, leaves out a menu left unfinished at its end, and ends a drag begun before it; a shaped
-- button that is held shows its outline; and F11 switches the editor off, after which a drag changes nothing. A small
-- move snaps to the edges of the items about it, unless Shift is held.
-- display
-- start: --set "Program Options" "UI Edit Mode" 1

local display = require "display"
local menus = require "menus"
local play = require "play"

local WRITTEN = "override/UI.menu" -- in the installation, where the program runs
local WIDER = 30 -- pixels
local MOVED = {x = 40, y = 16}
local OUTLINE_PIXELS = 100 -- of the outline of a shaped button, some 250

local function area(name)
    local x, y, width, height = Zorbelin_GetAreaScreen(name)
    return {x = x, y = y, width = width, height = height}
end

-- The four numbers of the item's area in the written file, or nil.
local function writtenArea(name)
    local text = play.read(WRITTEN)
    if not text then return nil end
    local x, y, width, height = text:match('name "' .. name .. '"%s+area%s+(%-?%d+) (%-?%d+) (%d+) (%d+)')
    if not x then return nil end
    return {x = tonumber(x), y = tonumber(y), width = tonumber(width), height = tonumber(height)}
end

local function key(name)
    display.send("key " .. name)
    play.frames(3)
end

local function drag(from, by)
    display.send("mousemove %d %d", from.x, from.y)
    play.frames(3)
    display.send("mousedown 1")
    display.send("mousemove %d %d", from.x + math.floor(by.x / 2), from.y + math.floor(by.y / 2))
    display.send("mousemove %d %d", from.x + by.x, from.y + by.y)
    display.send("mouseup 1")
    play.frames(5)
end

menus.waitForTop("START")
play.frames(10)
display.focus()
play.check(not play.read(WRITTEN), "the menus are written before any change")
local continue, quit = area("startContinue"), area("startQuit")

-- Widened by its right edge: the screen shows it, and the file holds it.
key("F11")
drag({x = continue.x + continue.width - 1, y = continue.y + math.floor(continue.height / 2)}, {x = WIDER, y = 0})
play.equal(area("startContinue").width, continue.width + WIDER, "the width of Continue after the drag")
local written = play.check(writtenArea("startContinue"), "no area of Continue in " .. WRITTEN)
play.equal(written.width, continue.width + WIDER, "the written width of Continue")

-- Moved by its middle.
drag({x = quit.x + math.floor(quit.width / 2), y = quit.y + math.floor(quit.height / 2)}, MOVED)
local moved = area("startQuit")
play.equal(moved.x - quit.x, MOVED.x, "how far Quit moved across")
play.equal(moved.y - quit.y, MOVED.y, "how far Quit moved down")
play.equal(moved.width, quit.width, "the width of the moved Quit")
play.equal(writtenArea("startQuit").x - writtenArea("startContinue").x, moved.x - continue.x,
    "the written place of Quit")

-- Ctrl+Z, with Control held until z is let go, puts Quit back on the screen; a second puts it where it was moved,
-- and a third back again. F5 reads the file, where it stands moved.
local function undo()
    display.send("keydown Control_L key z keyup Control_L")
    play.frames(3)
end
undo()
play.equal(area("startQuit").x, quit.x, "the place of Quit after Ctrl+Z")
undo()
play.equal(area("startQuit").x, moved.x, "the place of Quit after Ctrl+Z again")
undo()
play.equal(area("startQuit").x, quit.x, "the place of Quit after a third Ctrl+Z")
key("F5")
menus.waitForTop("START")
play.equal(area("startQuit").x, moved.x, "the place of Quit read again")
play.equal(area("startContinue").width, continue.width + WIDER, "the width of Continue read again")

-- A word that no menu knows, typed into the file by hand before Quit's area, and a menu begun at the file's end and
-- never finished, in the middle of an area: F5 reads past the word, so that Quit keeps its place, and leaves the
-- unfinished menu out.
local text = play.read(WRITTEN)
local mistyped, found = text:gsub('(name "startQuit"%s+)area', "%1colour area")
play.equal(found, 1, "the places of Quit's area in the written file")
local UNFINISHED = "US5_UNFINISHED"
mistyped = mistyped .. ('\nmenu {\n    name "%s"\n    label { area 0 0 10'):format(UNFINISHED)
assert(io.open(WRITTEN, "wb")):write(mistyped):close()
key("F5")
menus.waitForTop("START")
play.equal(area("startQuit").x, moved.x, "the place of Quit read past the mistyped word")
play.equal(area("startContinue").width, continue.width + WIDER, "the width of Continue read past the mistyped word")
Zorbelin_PushMenu(UNFINISHED)
play.frames(3)
play.check(not Zorbelin_IsMenuOnStack(UNFINISHED), "the unfinished menu was read")
menus.waitForTop("START")

-- Quit held by its middle while F5 reads the menus again: the Quit that was held is gone, and the mouse moved and let
-- go moves nothing.
local held = area("startQuit")
display.send("mousemove %d %d", held.x + math.floor(held.width / 2), held.y + math.floor(held.height / 2))
play.frames(3)
display.send("mousedown 1")
play.frames(3)
key("F5")
menus.waitForTop("START")
display.send("mousemove %d %d", held.x + math.floor(held.width / 2) + MOVED.x, held.y + math.floor(held.height / 2))
play.frames(3)
display.send("mouseup 1")
play.frames(5)
play.equal(area("startQuit").x, held.x, "the place of Quit after a drag begun before the menus were read again")

-- A move of three pixels snaps back to the column of the other buttons' left edges; with the left Shift key held it
-- goes the three pixels.
local load = area("startLoad")
local middleOfLoad = {x = load.x + math.floor(load.width / 2), y = load.y + math.floor(load.height / 2)}
drag(middleOfLoad, {x = 3, y = 0})
play.equal(area("startLoad").x, load.x, "the place of Load after a small move")
display.send("keydown Shift_L")
drag(middleOfLoad, {x = 3, y = 0})
display.send("keyup Shift_L")
play.equal(area("startLoad").x, load.x + 3, "the place of Load after a small move with Shift")

-- A shaped button shows its outline while it is held.
Zorbelin_PushMenu("US4_SHAPES")
menus.waitForTop("US4_SHAPES")
play.frames(3)
local shaped = area("us4Middle")
local function isYellow(red, green, blue) return red > 200 and green > 200 and blue < 120 end
local function outline() return display.count(shaped, isYellow) end
local unheld = outline()
display.send("mousemove %d %d", shaped.x + math.floor(shaped.width / 2), shaped.y + math.floor(shaped.height / 2))
display.send("mousedown 1")
play.frames(3)
local held = outline()
display.send("mouseup 1")
play.frames(3)
Zorbelin_PopMenu("US4_SHAPES")
menus.waitForTop("START")
play.check(held > unheld + OUTLINE_PIXELS, ("the held button's outline: %d pixels, %d before"):format(held, unheld))

-- Off, the editor leaves the items where they are.
key("F11")
local before = area("startContinue")
drag({x = before.x + before.width - 1, y = before.y + math.floor(before.height / 2)}, {x = WIDER, y = 0})
play.equal(area("startContinue").width, before.width, "the width of Continue after a drag with the editor off")
play.quit()
