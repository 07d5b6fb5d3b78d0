-- The mage's wands of the falling stone and of the silent dart, by clicks, in the cellar's fight. She readies the
-- wand of the falling stone in the village, in place of the wand of slowing, and points it at the kobold archer as the
-- vermin come out: a boulder drops from the top of the view onto him, and the log has him hit by her. Then she
-- readies the wand of the silent dart and points it at him again, or at a rat should he have fallen: nothing is seen
-- to fly, yet a moment later the log has it hit by her.
-- display

local cellar = require "cellar"
local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"

local MAGE = 1 -- the portrait slot
local MAGE_NAME = "Isolde"
local QUICK_SLOT = "personal2" -- her third
local STONE, DART = "Wand of the falling stone", "Wand of the silent dart"
local HIT = ": Hit by " .. MAGE_NAME .. " for"
local FALL = 5 -- frames between pictures: the stone drops the view's height at 40 pixels a tick
local PICTURES = 16
local ASIDE = {x = 4, y = 4} -- the pointer, away from the figures

local function charges(what) return member.charges(MAGE, QUICK_SLOT, what) or 0 end
local function fallenOf(kind) return Zorbelin_GetScriptVarInt(kind .. "_Dead_Kaputz") end

-- The kobold, or a rat that stands, should the fight have felled him: what the wand is pointed at, and his name in
-- the log.
local function theMark()
    if fallenOf("kobold") == 0 then return function() play.clickOn("kobold", true) end, "Kobold archer" end
    return cellar.atAStandingRat, "Giant rat"
end

-- The wand from the quick slot at the mark, until a charge is gone: he may have stepped off where he was clicked.
-- Pictures of what follows, for looking at. The log is read from the use on: who is hit by her.
local function pointTheWand(wand, what, picture)
    local before = charges(what)
    for _ = 1, 3 do
        local click, name = theMark()
        _G.worldMessageBoxText = ""
        play.choose(MAGE)
        menus.click(play.actionBarButton(wand))
        play.frames(3)
        click()
        display.send("mousemove %d %d", ASIDE.x, ASIDE.y)
        for shot = 1, PICTURES do
            play.frames(FALL)
            display.keep(picture .. shot)
        end
        play.frames(30)
        if charges(what) < before then return name end
    end
    error(wand .. " was never used")
end

cellar.intoTheLair(function()
    member.readyFromPack(MAGE, QUICK_SLOT, "STONEWD", "the wand of the falling stone", "SLOWAND", "the wand of slowing")
end)
play.frames(30)

local struck = pointTheWand(STONE, "the wand of the falling stone", "falls_stone")
play.waitFor("the stone to strike the " .. struck, function() return log.said(struck .. HIT) end, 120)

local room = member.findInPack(MAGE, "DARTWD", "the wand of the silent dart")
member.packAway(MAGE, "STONEWD", "the wand of the falling stone", QUICK_SLOT)
member.moveItem(MAGE, "DARTWD", "the wand of the silent dart", room, QUICK_SLOT)
struck = pointTheWand(DART, "the wand of the silent dart", "falls_dart")
play.waitFor("the dart to strike the " .. struck, function() return log.said(struck .. HIT) end, 120)
play.quit()
