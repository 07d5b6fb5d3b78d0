-- The icon of a way out that the portraits' column would hide, while Tab is held and the game's option "Show Triggers
-- On Tab" is on: the view is scrolled by the arrow key, and zoomed in, until the way into the inn's cellar lies under
-- the column, and its
-- icon then stands beside the column, with an arrow pointing to where the way lies; the tab below the column folds it
-- away, and the icon stands on the way itself, where the column was.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Triggers On Tab" 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local EXIT = "Exit"
local UNDER_THE_COLUMN = 940 -- screen x: the way's middle, under the portraits' column, which begins at 914
local BESIDE = {x = 820, width = 90} -- screen x: beside the column, where the pinned icon and its arrow stand
local ON_THE_WAY = {x = 920, width = 90} -- screen x: about the way itself
local CHANGED = 60 -- in red, green and blue together: a pixel that an icon changes
local SHOWS = 100 -- pixels: an icon, seen
local SCROLLS = 80 -- presses of the arrow key, at most

-- Where the way's middle is on the screen.
local function wayAt()
    Zorbelin_HoverMouseOverObject(EXIT)
    play.frames(2)
    return Zorbelin_GetMousePosition()
end

-- How many pixels of a strip about the way's height Tab changes, with the pointer away from it.
local function changedByTab(strip, y)
    -- Two moves, so that the program sees the pointer leave the column, where the last look at the way left it.
    display.send("mousemove %d %d", 310, 130)
    display.send("mousemove %d %d", 300, 120)
    play.frames(5)
    local box = {strip.x, y - 50, strip.width, 100}
    local without = display.rows(table.unpack(box))
    display.send("keydown Tab")
    play.frames(10)
    play.check(worldScreen:HighlightEnabled(), "Tab did not light up the ground")
    local with = display.rows(table.unpack(box))
    display.keep(("region_pins_%d_%d"):format(strip.x, _G.rightSidebarToggle))
    display.send("keyup Tab")
    play.frames(5)
    return display.changedPixels(without, with, CHANGED)
end

quest.begin()
Zorbelin_LookAtObjectInWorld(EXIT)
play.frames(3)
local x, y = wayAt()
-- The view goes left as far as the village's edge, and the way is then drawn larger, zoomed in, until it lies under
-- the column.
for _ = 1, SCROLLS do
    if x >= UNDER_THE_COLUMN then break end
    local was = x
    display.send("keydown Left")
    play.frames(2)
    display.send("keyup Left")
    play.frames(2)
    x, y = wayAt()
    if x == was then
        display.send("mousemove %d %d", 300, 120)
        display.send("key Prior")
        play.frames(10)
        x, y = wayAt()
    end
end
play.check(x >= UNDER_THE_COLUMN and x < 1010, "the way never came under the column: " .. x)

-- Under the column, its icon stands beside it, and nothing shows of it on the way.
local beside = changedByTab(BESIDE, y)
play.check(beside > SHOWS, "the pinned icon shows beside the column in " .. beside .. " pixels")

-- The column folded away, the icon stands on the way, and no longer beside it.
menus.click("sidebarRightToggle")
play.frames(5)
play.equal(_G.rightSidebarToggle, 1, "the column's fold")
local onTheWay = changedByTab(ON_THE_WAY, y)
play.check(onTheWay > SHOWS, "the icon shows on the way in " .. onTheWay .. " pixels")
beside = changedByTab(BESIDE, y)
play.check(beside < SHOWS, "the icon still shows beside where the column was, in " .. beside .. " pixels")
menus.click("sidebarRightToggle")
play.frames(5)
play.equal(_G.rightSidebarToggle, 0, "the column's fold, undone")
play.quit()
