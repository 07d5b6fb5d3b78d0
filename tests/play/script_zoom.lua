-- How far a script draws the view in and out, in the village, read in how far apart the fighter and the thief stand
-- on the screen. The script keeps the zoom it finds, widens the view to twice the screen, and the two stand closer;
-- the kept zoom brings them back apart. A script that forbids zooming sets the view to the zoom of no zoom at all,
-- and allowing it again brings back the zoom it had.
-- display

local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local FIGHTER_NAME, THIEF_NAME = "fighter", "thief" -- their script names
local WIDE = "[2048.1536]" -- world pixels: twice the screen of the reference size
local PATIENCE = 120 -- frames
local SLACK = 3 -- screen pixels: rounding in where a creature is drawn

local function screenPointOf(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    return Zorbelin_GetMousePosition()
end

-- How far apart the two stand on the screen, the view on the fighter.
local function apart()
    Zorbelin_LookAtObjectInWorld(FIGHTER_NAME)
    play.frames(2)
    local fx, fy = screenPointOf(FIGHTER_NAME)
    local tx, ty = screenPointOf(THIEF_NAME)
    return math.abs(fx - tx) + math.abs(fy - ty)
end

local function near(a, b) return math.abs(a - b) <= SLACK end

quest.begin()
play.frames(30)
local usual = apart()
play.check(usual > 8 * SLACK, ("the fighter and the thief stand %d pixels apart on the screen"):format(usual))

-- ---- Kept, widened and brought back

C:Eval("StoreZoom()", FIGHTER)
play.frames(10)
C:Eval(("SetZoomViewport(%s)"):format(WIDE), FIGHTER)
local wide = play.waitFor("the view widened", function()
    local now = apart()
    return now < usual * 3 / 4 and now
end, PATIENCE)
C:Eval("RestoreZoom()", FIGHTER)
play.waitFor("the kept zoom", function() return near(apart(), usual) end, PATIENCE)

-- ---- Zooming forbidden and allowed again

C:Eval(("SetZoomViewport(%s)"):format(WIDE), FIGHTER)
play.waitFor("the view widened again", function() return near(apart(), wide) end, PATIENCE)
C:Eval("DisableZoom(TRUE)", FIGHTER)
play.waitFor("the view with zooming forbidden", function() return near(apart(), usual) end, PATIENCE)
C:Eval("DisableZoom(FALSE)", FIGHTER)
play.waitFor("the zoom before it was forbidden", function() return near(apart(), wide) end, PATIENCE)
play.quit()
