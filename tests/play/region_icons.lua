-- The icons that regions show over themselves while Tab is held, as the game's option "Show Triggers On Tab" asks: in
-- the first start, without the option, Tab lights up the village's sign but puts no icon over it; in the second, with
-- it, the sign's region shows the pointer's shape of a sign to be read, and the picture about it differs by that icon.
-- display
-- start: --set "Program Options" Tooltips 1
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Triggers On Tab" 1

local display = require "display"
local play = require "play"
local quest = require "quest"

local AROUND = 40 -- screen pixels to either side of the sign's middle
local CHANGED = 60 -- in red, green and blue together: a pixel that the icon changes
local SHOWS = 100 -- pixels: the icon, seen
local SAVED = os.getenv("HOME") .. "/sign_without_icons"

-- The screen about the sign while Tab is held, the view on the well and the pointer away from the sign.
local function aboutTheSign()
    Zorbelin_LookAtObjectInWorld("Well")
    play.frames(3)
    Zorbelin_HoverMouseOverObject("Sign")
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    display.send("mousemove %d %d", 900, 120)
    play.frames(5)
    display.send("keydown Tab")
    play.frames(10)
    play.check(worldScreen:HighlightEnabled(), "Tab did not light up the ground")
    local rows = display.rows(x - AROUND, y - AROUND, 2 * AROUND, 2 * AROUND)
    display.keep("region_icons_" .. os.getenv("PLAY_START"))
    display.send("keyup Tab")
    play.frames(5)
    return rows
end

quest.begin()
local rows = aboutTheSign()
if os.getenv("PLAY_START") == "1" then
    assert(io.open(SAVED, "wb")):write(table.concat(rows)):close()
else
    local file = assert(io.open(SAVED, "rb"))
    local without = {}
    for row = 1, #rows do without[row] = file:read(#rows[row]) end
    file:close()
    local changed = display.changedPixels(without, rows, CHANGED)
    play.check(changed > SHOWS, "the sign's icon shows in " .. changed .. " pixels")
end
play.quit()
