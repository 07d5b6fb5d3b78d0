-- The two scrolls of the conjurer's barrel that are read at a door or a chest, by clicks. The garden's gate is locked:
-- the fighter finds it so, and the thief reads the scroll of the opened way at it, which slips the lock and swings the
-- gate open, and the fighter walks through into the garden. In the cellar the second scroll of the opened way gives
-- the rusted coffer's lock way, and the coffer opens; the scroll of the hidden snare, read at the crate of the
-- smugglers' leavings, finds its trap, and the log says so.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER, THIEF = 0, 2 -- the portrait slots
local FIGHTER_NAME, THIEF_NAME = "Brann", "Corvin"
local QUICK_SLOT = "personal2" -- the thief's third quick slot
local KNOCK, SNARE = "Scroll of the opened way", "Scroll of the hidden snare"
local LOCKED = "Locked."
local FOUND = "A trap is found."
local IN_THE_GARDEN = {x = 1060, y = 430}
local IN_THE_NEAR_ROOM = {x = 560, y = 470}
local PATIENCE = 1800 -- frames: a walk across the village
local READING = 60 -- frames: the scroll read and its magic landed

-- How many scrolls the quick slot holds, as a count that goes down by one at each reading.
local function reading()
    return function() return member.scrollsIn(THIEF, QUICK_SLOT) end
end

-- Where the pointer rests on the gate, which is elsewhere once its leaf has swung.
local function gateSpot()
    Zorbelin_LookAtObjectInWorld("GATE")
    play.frames(2)
    Zorbelin_HoverMouseOverObject("GATE")
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return ("%s %s"):format(x, y)
end

quest.begin()
barrel.open(THIEF)
barrel.take("SCKNOCK", "the scroll of the opened way")
barrel.close()
member.readyFromPack(THIEF, QUICK_SLOT, "SCKNOCK", "the scroll of the opened way", "BASILSK", "the basilisk's eyes")
barrel.open(THIEF)
barrel.take("SCSNARE", "the scroll of the hidden snare")
barrel.close()

-- ---- The gate, locked, and the scroll of the opened way

_G.worldMessageBoxText = ""
play.choose(FIGHTER)
play.clickOn("GATE", true)
play.waitFor("the gate to hold", function() return villagers.said(LOCKED) end, PATIENCE)
local shut = gateSpot()

member.useAt(THIEF, KNOCK, function() play.clickOn("GATE", true) end, reading(), READING)
play.waitFor("the gate to swing open", function() return gateSpot() ~= shut end, PATIENCE / 4)

_G.worldMessageBoxText = ""
play.choose(FIGHTER)
play.clickGround(IN_THE_GARDEN)
play.waitFor("the fighter in the garden", function() return play.standsNear(FIGHTER_NAME, IN_THE_GARDEN) end,
    PATIENCE / 150)
play.check(not villagers.said(LOCKED), "the gate was still locked")

-- ---- The crate in the cellar, and the scroll of the hidden snare

quest.travel("the cellar")
play.choose(THIEF)
play.openDoor("CELLDOOR")
play.clickGround(IN_THE_NEAR_ROOM)
play.waitFor("the thief in the near room", function() return play.standsNear(THIEF_NAME, IN_THE_NEAR_ROOM) end,
    PATIENCE / 150)

-- The coffer's rusted lock, which no pick turns, gives way to the second scroll of the opened way: it opens at a click
-- and shows its coins.
member.useAt(THIEF, KNOCK, function() play.clickOn("Coffer", true) end, reading(), READING)
play.choose(THIEF)
play.clickOn("Coffer", true)
play.waitFor("the coffer to open", function() return Zorbelin_GetCurrentScreenName() == "WORLD_CONTAINER" end, PATIENCE)
menus.waitForTop("WORLD_CONTAINER")
local coins = _G.containerItem(0)
play.equal(coins and coins.res and coins.res:upper(), "MISC07", "what the coffer holds")
menus.click("containerClose")
play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() ~= "WORLD_CONTAINER" end)

member.moveItem(THIEF, "SCSNARE", "the scroll of the hidden snare", member.findInPack(THIEF, "SCSNARE", SNARE),
    QUICK_SLOT)
_G.worldMessageBoxText = ""
member.useAt(THIEF, SNARE, function() play.clickOn("Crate", true) end, reading(), READING)
play.waitFor("the crate's trap to be found", function() return villagers.said(FOUND) end, PATIENCE)
play.quit()
