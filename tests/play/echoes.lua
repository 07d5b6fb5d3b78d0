-- The wand of echoes, by clicks, in the village. The thief takes it from the conjurer's barrel, readies it and points
-- it at the fighter's portrait: its ember flies to him, and its burst, gathered by the wand to a ring about him alone,
-- echoes three times; the log has him hit three times for a point, and nobody else of the party, all of whom stand
-- well within the fireball's own reach of him.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local barrel = require "barrel"
local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF, THIEF_NAME = 0, 2, "Corvin" -- the portrait slots
local NAMES = {"Brann", "Isolde", "Corvin", "Maren"}
local WAND, WAND_RES = "Wand of echoes", "ECHOWND"
local QUICK_SLOT = "personal2" -- his third quick slot
local ECHOES = 3
local SETTLED = 150 -- frames: the last echo's hit, and room for one more that should not come

local function hitsOn(name)
    local count = 0
    for _ in log.text():gmatch(name .. ": Hit by " .. THIEF_NAME .. " for 1") do count = count + 1 end
    return count
end

local function charges() return member.charges(THIEF, QUICK_SLOT, "the wand in the thief's quick slot") end

quest.begin()
barrel.fetch(THIEF, WAND_RES, "the wand of echoes")
member.readyFromPack(THIEF, QUICK_SLOT, WAND_RES, "the wand of echoes", "BASILSK", "the basilisk's eyes")

member.useAtPortrait(THIEF, WAND, FIGHTER, charges, 0)
play.waitFor("the echoes", function()
    play.frames(5)
    return hitsOn(NAMES[1]) >= ECHOES
end, 120)
display.keep("echoes_struck")
play.frames(SETTLED)
play.equal(hitsOn(NAMES[1]), ECHOES, "the fighter's hits by the echoing burst")
for portrait = 2, #NAMES do play.equal(hitsOn(NAMES[portrait]), 0, "the hits on " .. NAMES[portrait]) end
play.quit()
