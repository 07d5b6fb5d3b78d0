-- The world screen under the X server's mouse and keys: the middle button drags the view and, clicked without a
-- drag, takes back its zoom; Tab hurries a tooltip and lights up the ground; a portrait dragged onto another trades
-- places with it; a key locks the view on the chosen member, whom it then follows as he walks, and the key again sets
-- it free; and one member alone at the village's edge cannot take the party away.
-- display
-- start: --set "Program Options" Tooltips 90

local display = require "display"
local log = require "log"
local menus = require "menus"
local play = require "play"

local SCREEN_MIDDLE = {x = 512, y = 384}
local BY_THE_INN = {x = 330, y = 420} -- world points of the village
local BY_THE_WELL = {x = 620, y = 560}
local ON_THE_WEST_ROAD = {x = 150, y = 552}
local VILLAGE_WEST_EDGE = {x = 16, y = 556}
local GATHER = "You must gather your party before venturing forth."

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

local function screenPointOf(point)
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(2)
    return Zorbelin_GetMousePosition()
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

-- Tab shows at once the tooltip that the pointer would wait long for over someone, and over the ground it lights up
-- what can be used for as long as it is held.
Zorbelin_LookAtObjectInWorld("elder")
play.frames(3)
local elderX, elderY = onScreen("elder")
_G.currentCharacterTooltip = ""
display.send("mousemove %d %d", elderX + 4, elderY)
display.send("mousemove %d %d", elderX, elderY)
play.frames(20)
play.equal(_G.currentCharacterTooltip, "", "the tooltip before its time")
display.send("key Tab")
play.waitFor("the elder's tooltip", function() return (_G.currentCharacterTooltip or ""):find("Old Aldous") end, 10)
display.send("mousemove %d %d", elderX - 200, elderY - 150)
play.check(not worldScreen:HighlightEnabled(), "the highlight is on before Tab")
display.send("keydown Tab")
play.check(worldScreen:HighlightEnabled(), "Tab over the ground did not light it up")
display.keep("view_highlight")
display.send("keyup Tab")
play.check(not worldScreen:HighlightEnabled(), "the highlight stayed on")

-- A portrait dragged onto another trades places with it, and dragged back it returns.
local function nameOn(slot) return (Zorbelin_GetPortraitTooltip(slot) or ""):match("^[^\n/]*") end
local mage, priest = nameOn(1), nameOn(3)
play.check(mage ~= "" and priest ~= "" and mage ~= priest, "the portraits' names")
display.dragPortrait(1, 3)
play.check(nameOn(3):find(mage, 1, true) and nameOn(1):find(priest, 1, true),
    ("the dragged portraits: %q and %q"):format(nameOn(1), nameOn(3)))
display.keep("view_portraits")
display.dragPortrait(3, 1)
play.check(nameOn(1):find(mage, 1, true) and nameOn(3):find(priest, 1, true), "the portraits did not come back")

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

-- Where the well is drawn, once it has stood still on the screen for a second.
local function wellSettled()
    local x, y = onScreen("Well")
    for _ = 1, 30 do
        play.frames(60)
        local nowX, nowY = onScreen("Well")
        if nowX == x and nowY == y then return x, y end
        x, y = nowX, nowY
    end
    error("the view never came to rest")
end

-- He walks to the inn, and the view goes with him: the well passes across the screen, and he stays in the middle.
local wellX, wellY = wellSettled()
display.send("mousemove %d %d", screenPointOf(BY_THE_INN))
display.send("click 1")
local x, y = wellSettled()
display.keep("view_locked")
play.check(x - wellX > 150, ("the well stayed at %d, %d from %d, %d"):format(x, y, wellX, wellY))
play.check(fighterInTheMiddle(), "the locked view lost the fighter")

-- The key again unlocks the view: he walks back to the well, the view stays, and he leaves the middle.
display.send("mousemove 600 300")
display.send("key v")
play.check(not worldScreen:GetScrollLocked(), "the second press left the view locked")
display.send("mousemove %d %d", screenPointOf(BY_THE_WELL))
display.send("click 1")
play.frames(120)
local stillX, stillY = wellSettled()
play.check(stillX == x and stillY == y, ("the unlocked view moved the well to %d, %d"):format(stillX, stillY))
play.check(not fighterInTheMiddle(), "the unlocked view followed the fighter")

-- The fighter alone goes down the west road to the village's edge: the others stand far off by the well, so the
-- party is told to gather, and the world map does not open.
local function walkTo(point)
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(3)
    display.send("mousemove %d %d", screenPointOf(point))
    display.send("click 1")
end
_G.worldMessageBoxText = ""
walkTo(ON_THE_WEST_ROAD)
play.frames(300)
walkTo(VILLAGE_WEST_EDGE)
play.waitFor("the party told to gather", function() return log.said(GATHER) end, 900)
display.keep("view_gather")
play.frames(60)
play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_ACTIONBAR", "the screen")
play.quit()
