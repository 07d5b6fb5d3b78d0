-- The view under the X server's mouse and keys: the middle button drags it and, clicked without a drag, takes back
-- the zoom; a key locks it on the chosen member, and the key again sets it free.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"

local SCREEN_MIDDLE = {x = 512, y = 384}

-- Where an object is drawn on the screen: where the pointer comes to rest when it is put on it.
local function onScreen(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    return Zorbelin_GetMousePosition()
end

-- How far apart two objects are drawn: their distance in the world times the zoom.
local function drawnApart(one, other)
    local x1, y1 = onScreen(one)
    local x2, y2 = onScreen(other)
    return math.sqrt((x1 - x2) ^ 2 + (y1 - y2) ^ 2)
end

local function near(value, expected, slack) return math.abs(value - expected) <= slack end

menus.waitForTop("START")
menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()

-- A drag with the middle button held moves the view with the pointer, and no zoom comes of it.
Zorbelin_LookAtObjectInWorld("elder")
play.frames(3)
local apart = drawnApart("elder", "Well")
local x0, y0 = onScreen("elder")
display.send("mousemove 600 300")
display.send("mousedown 2")
display.send("mousemove_relative -- -120 -80")
display.send("mouseup 2")
local x1, y1 = onScreen("elder")
play.check(near(x1 - x0, -120, 2) and near(y1 - y0, -80, 2),
    ("the dragged view put the elder at %d, %d from %d, %d"):format(x1, y1, x0, y0))
play.check(near(drawnApart("elder", "Well"), apart, 2), "the drag zoomed the view")

-- Zoomed out by its key, the view comes back to its plain size at a click of the middle button.
display.send("mousemove 600 300")
display.send("key Next Next")
play.frames(10)
local zoomedOut = drawnApart("elder", "Well")
play.check(zoomedOut < apart * 0.97, ("the view did not zoom out: %.1f, %.1f"):format(zoomedOut, apart))
display.send("mousemove 600 300")
display.send("click 2")
play.frames(10)
local back = drawnApart("elder", "Well")
play.check(near(back, apart, 2), ("the middle click left the zoom: %.1f, not %.1f"):format(back, apart))
display.keep("view_zoom_back")

-- The fighter alone is chosen, and the key locks the view on him: it leaves the elder for the fighter by the well.
local function fighterInTheMiddle()
    local x, y = onScreen("fighter")
    return near(x, SCREEN_MIDDLE.x, 40) and near(y, SCREEN_MIDDLE.y, 120)
end
Zorbelin_OnPortraitLClick(0)
Zorbelin_LookAtObjectInWorld("elder")
play.frames(30)
play.check(not fighterInTheMiddle(), "the fighter stands in the middle before the lock")
display.send("mousemove 600 300")
display.send("key v")
play.check(worldScreen:GetScrollLocked(), "the key did not lock the view")
play.waitFor("the view on the fighter", fighterInTheMiddle, 30)
display.keep("view_locked")

-- Locked, the view goes back to him when it is sent elsewhere; the key again unlocks it, and it stays.
Zorbelin_LookAtObjectInWorld("elder")
play.waitFor("the view back on the fighter", fighterInTheMiddle, 30)
display.send("key v")
play.check(not worldScreen:GetScrollLocked(), "the second press left the view locked")
Zorbelin_LookAtObjectInWorld("elder")
play.frames(60)
play.check(not fighterInTheMiddle(), "the unlocked view went back to the fighter")
play.quit()
