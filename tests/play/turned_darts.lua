-- The ring of turning, by clicks, in the village. The thief takes it from the conjurer's barrel and puts it on; the
-- mage casts her spark darts at his portrait, and they turn back on her: the log tells that she is hit by them, in his
-- name as the one who turned them, her hit points fall by what it tells, and his are as they were.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE, MAGE_NAME = 1, "Isolde" -- the portrait slots
local THIEF, THIEF_NAME = 2, "Corvin"
local DARTS = "Spark Darts"
local AFTER = 60 -- frames for any dart still in flight

quest.begin()
barrel.open(THIEF)
barrel.take("RINGTRN", "the ring of turning")
barrel.close()
member.moveItem(THIEF, "RINGTRN", "the ring of turning", member.findInPack(THIEF, "RINGTRN", "the ring"), "ring0")

-- The harm of each turned dart that the log tells of.
local function turnedDarts()
    local found = {}
    for amount in log.text():gmatch(MAGE_NAME .. ": Hit by " .. THIEF_NAME .. " for (%d+)") do
        found[#found + 1] = tonumber(amount)
    end
    return found
end

local thiefBefore = play.hitPoints(THIEF)
local mageBefore = play.hitPoints(MAGE)
play.choose(MAGE)
menus.click(play.actionBarButton(DARTS))
play.frames(3)
Zorbelin_OnPortraitLClick(THIEF)
play.waitFor("the darts to be cast", function() return log.said(MAGE_NAME .. ": Casts " .. DARTS) end, 300)
play.waitFor("the darts to turn", function() return #turnedDarts() > 0 end, 300)
play.frames(AFTER)
display.keep("turned_darts")
local harm = 0
for _, amount in ipairs(turnedDarts()) do harm = harm + amount end
play.equal(log.linesWith(THIEF_NAME .. ": Hit by"), 0, "the darts that hit the thief")
play.equal(play.hitPoints(THIEF), thiefBefore, "the thief's hit points")
play.equal(play.hitPoints(MAGE), math.max(mageBefore - harm, 0), "the mage's hit points after her own darts")
play.quit()
