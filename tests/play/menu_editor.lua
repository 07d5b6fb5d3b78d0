-- The menu editor of those who make menus, on the title by real mouse and keys: F11 switches it on, a button dragged
-- by its middle moves with the pointer, the release writes the menus into the installation's override folder with
-- the button's new place, F5 reads them in again, and F11 switches the editor off.
-- display
-- start: --set "Program Options" "UI Edit Mode" 1

local display = require "display"
local menus = require "menus"
local play = require "play"

local BUTTON = "startAbout" -- area 382 630 260 36 in the title menu
local MOVED_BY = 51 -- pixels to the right; the editor keeps to even pixels and snaps to an edge near by
local PATIENCE = 120 -- frames

local function areaOf(text, name)
    local at = play.check(text:find('name "' .. name .. '"', 1, true), "no " .. name .. " in the menus")
    local x, y, w, h = text:match("area (%-?%d+) (%-?%d+) (%-?%d+) (%-?%d+)", at)
    return tonumber(x), tonumber(y), tonumber(w), tonumber(h)
end

menus.waitForTop("START")
display.focus()
local x, y = Zorbelin_GetAreaScreen(BUTTON)
display.send("key F11")

display.moveTo(BUTTON)
local fromX, fromY = display.pointOn(BUTTON)
display.send("mousedown 1")
display.send("mousemove %d %d", fromX + 20, fromY)
display.send("mousemove %d %d", fromX + MOVED_BY, fromY)
display.send("mouseup 1")

-- The installation's own override folder, where the menu text came from none nearer.
local written = os.getenv("PLAY_SCREEN") .. "/install/override/UI.menu"
local saved = play.waitFor("the menus written", function() return play.read(written) end, PATIENCE)
local savedX, savedY, width, height = areaOf(saved, BUTTON)
play.check(savedX > 382 and savedX <= 382 + MOVED_BY + 3, "the button was written at " .. tostring(savedX))
play.equal(savedY, 630, "the written button's top")
play.equal(width, 260, "the written button's width")
play.equal(height, 36, "the written button's height")

display.send("key F5")
menus.waitForTop("START")
local movedX = play.waitFor("the button at its new place", function()
    local now = Zorbelin_GetAreaScreen(BUTTON)
    return now and now ~= x and now
end, PATIENCE)
play.equal(movedX - x, savedX - 382, "how far the button moved on the screen")
display.send("key F11")
play.quit()
