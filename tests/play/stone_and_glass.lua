-- Mirrors and stone, by clicks, in the village. The mage casts her spark darts at the thief's portrait, and the log
-- tells of the darts that hit him. He takes the draught of mirrors from the conjurer's barrel by the inn and drinks
-- it; her second casting of the darts strikes only his images: the log tells of no more hits, and his hit points stay
-- as they were. Then he drinks the draught of stone skin: his record shows the stone skin's icon, and his figure turns
-- the grey-blue of stone.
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
local STONE_SKIN_ICON = "80"

local function takeAndDrink(res, what)
    barrel.open(THIEF)
    barrel.take(res, what)
    barrel.close()
    member.useFromPack(THIEF, res)
    play.frames(10)
end

local function hitsOnTheThief() return log.linesWith(THIEF_NAME .. ": Hit by " .. MAGE_NAME) end

-- The mage casts her darts at the thief's portrait, and they have flown once the log tells of the casting.
local function castTheDarts()
    local cast = log.linesWith(MAGE_NAME .. ": Casts " .. DARTS)
    play.choose(MAGE)
    menus.click(play.actionBarButton(DARTS))
    play.frames(3)
    Zorbelin_OnPortraitLClick(THIEF)
    play.waitFor("the darts to be cast", function() return log.linesWith(MAGE_NAME .. ": Casts " .. DARTS) > cast end,
        300)
end

quest.begin()
castTheDarts()
play.waitFor("the darts to hit the thief", function() return hitsOnTheThief() > 0 end, 300)
play.frames(AFTER)
local hits = hitsOnTheThief()
local wounded = play.hitPoints(THIEF)

takeAndDrink("POTMIRS", "the draught of mirrors")
castTheDarts()
play.frames(AFTER)
display.keep("stone_and_glass_mirrors")
play.equal(hitsOnTheThief(), hits, "the darts that hit the thief among his images")
play.equal(play.hitPoints(THIEF), wounded, "the thief's hit points among his images")

local red, blue = member.redAndBlue("thief")
takeAndDrink("POTSTON", "the draught of stone skin")
play.check(member.fromRecord(THIEF, THIEF_NAME, function(record) return record.statusEffects[STONE_SKIN_ICON] end),
    "the stone skin's icon on the thief's record")
local stoneRed, stoneBlue = member.redAndBlue("thief")
display.keep("stone_and_glass_stone")
play.check(stoneBlue * 3 > blue * 4 and stoneRed < red,
    ("the red and blue of the thief's figure went from %d and %d to %d and %d"):format(red, blue, stoneRed, stoneBlue))
play.quit()
