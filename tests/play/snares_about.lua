-- The scroll of snares about, read where one stands, by clicks. The thief takes it from the conjurer's barrel, goes down
-- into the cellar's near room, and reads it there without searching: the trap on the floor before the chest is found
-- (and the crate's beyond the wall), the log says so, and its outline shows on the ground for a while and goes out
-- again. Found by the scroll as by a search, the trap is his to disarm.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local menus = require "menus"
local member = require "member"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local QUICK_SLOT = "personal2" -- the thief's third quick slot
local SCROLL, RES = "Scroll of snares about", "SCTRAPS"
local FOUND = "A trap is found."
local DISARMED = "Trap disarmed."
local IN_THE_NEAR_ROOM = {x = 560, y = 470} -- world points: past the door, before the trap
local PATIENCE = 1800 -- frames: a walk across the village
local AROUND = 40 -- screen pixels to either side of the trap's middle
local OUTLINED = 20 -- pixels of the outline's pure colour, seen
local OUTLINE_LASTS = 900 -- frames: four rounds and room to spare

-- How much of the outline shows about the trap, with the view on it and the pointer away.
local function outlineShown() return display.outlineAbout("Trap", AROUND) end

quest.begin()
barrel.open(THIEF)
barrel.take(RES, "the scroll of snares about")
barrel.close()
member.readyFromPack(THIEF, QUICK_SLOT, RES, "the scroll of snares about", "BASILSK", "the basilisk's eyes")

quest.travel("the cellar")
play.choose(THIEF)
play.openDoor("CELLDOOR")
play.clickGround(IN_THE_NEAR_ROOM)
play.waitFor("the thief in the near room", function() return play.standsNear(THIEF_NAME, IN_THE_NEAR_ROOM) end,
    PATIENCE / 150)
local before = outlineShown()
play.check(before < OUTLINED, "the trap is outlined before it is found: " .. before)

_G.worldMessageBoxText = ""
member.readAtOnce(THIEF, SCROLL, QUICK_SLOT)
play.waitFor("the trap to be found", function() return villagers.said(FOUND) end, PATIENCE)
local shown = outlineShown()
display.keep("snares_about_found")
play.check(shown >= OUTLINED, "the found trap's outline shows in " .. shown .. " pixels")
play.waitFor("the outline to go out", function()
    play.frames(30)
    return outlineShown() < OUTLINED
end, OUTLINE_LASTS / 30)

-- The thief's thieving hands disarm the trap that the scroll found.
menus.click(play.actionBarButton(" : Pick Pockets"))
play.clickOn("Trap")
play.waitFor("the trap to be disarmed", function() return villagers.said(DISARMED) end, PATIENCE)
play.quit()
