-- A draught let fall on the village's grass, by clicks: the thief takes it from the conjurer's barrel, walks out onto
-- the grass south-east of the well and puts it down from his pack onto the ground at his feet, where its flask shows
-- once he walks off. A click on it sends him back to open the pile's own panel, which holds the draught and nothing
-- else; he takes it up into his pack, and the grass shows again as it was.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local DRAUGHT, WHAT = "POTLARK", "the draught of the lark"
local ON_THE_GRASS = {x = 668, y = 690} -- south-east of the well, where nobody stands
local ASIDE = {x = 800, y = 640}
local NOWHERE = {x = 740, y = 760} -- where the pointer rests while the view is read
local PATIENCE = 900 -- frames: a walk across the village
local AROUND = 48 -- screen pixels to either side of the spot
local CHANGED = 60 -- in red, green and blue together: a pixel that the pile changes
local SHOWS = 150 -- pixels: the pile's flask, seen
local SETTLED = 20 -- pixels: what a frame of the grass may differ by

local function lookAtTheWell()
    Zorbelin_LookAtObjectInWorld("Well")
    play.frames(3)
end

-- The screen about the spot, with the view on the well and the pointer away from it.
local function grass()
    lookAtTheWell()
    Zorbelin_HoverMouseOver(ON_THE_GRASS.x, ON_THE_GRASS.y)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    Zorbelin_HoverMouseOver(NOWHERE.x, NOWHERE.y)
    play.frames(5)
    return display.rows(x - AROUND, y - AROUND, 2 * AROUND, 2 * AROUND)
end

local function walkTo(point)
    lookAtTheWell()
    play.choose(THIEF)
    play.clickGround(point)
    play.waitFor("the thief at " .. point.x .. ", " .. point.y, function()
        play.frames(30)
        return play.standsNear(THIEF_NAME, point)
    end, PATIENCE / 30)
    play.frames(30)
end

-- Whether the pack that the container panel shows holds the draught.
local function inPack()
    for _, row in pairs(_G.loot and _G.loot.groupItems or {}) do
        if row.item and row.item.res and row.item.res:upper() == DRAUGHT then return true end
    end
    return false
end

quest.begin()
barrel.open(THIEF)
barrel.take(DRAUGHT, WHAT)
barrel.close()
walkTo(ASIDE)
local bare = grass()
play.check(display.changedPixels(bare, grass(), CHANGED) < SETTLED, "the grass does not keep still")

-- Down onto the ground at his feet, from the pack.
walkTo(ON_THE_GRASS)
member.dropAtFeet(THIEF, DRAUGHT, WHAT)
walkTo(ASIDE)
local shown = display.changedPixels(bare, grass(), CHANGED)
display.keep("ground_pile")
play.check(shown > SHOWS, "the pile shows in " .. shown .. " pixels")

-- Its own panel, from a click on it, and back into the pack.
lookAtTheWell()
play.choose(THIEF)
play.clickGround(ON_THE_GRASS)
play.waitFor("the pile's panel", function() return Zorbelin_GetCurrentScreenName() == "WORLD_CONTAINER" end, PATIENCE)
menus.waitForTop("WORLD_CONTAINER")
local first = _G.containerItem(0)
play.equal(first and first.res and first.res:upper(), DRAUGHT, "what the pile holds")
local second = _G.containerItem(1)
play.check(not (second and second.res and second.res ~= ""), "the pile holds more than the draught")
menus.click("containerSlot0")
play.waitFor(WHAT .. " in the pack", inPack, 30)
menus.click("containerClose")
play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() ~= "WORLD_CONTAINER" end)
walkTo(ASIDE)
local left = display.changedPixels(bare, grass(), CHANGED)
play.check(left < SETTLED, "the emptied pile still shows in " .. left .. " pixels")
play.quit()
