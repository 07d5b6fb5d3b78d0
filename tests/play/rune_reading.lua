-- The rune-reader's draught, brought by the developer's console since no store sells it, read by whoever drinks it
-- through the rows of the protection table that ask about him. The fighter drinks it by day: it knows its reader,
-- finds his heart at one with itself, and, the hour being no hour of the night, reads a fighter's hand in him
-- for all that. The thief drinks it too, and hears the same but of the hand; too green a thief to slip aside from a
-- blast, neither of them hears of that.
-- display
-- start: --set "Game Options" "Cheats" 1

local cheat_console = require "cheat_console"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF = 0, 2 -- portrait slots
local DRAUGHT = "RUDRINK"

-- The texts of sample/strings/en_US/runes.txt.
local SELF, HAND = "The rune knows its reader.", "The rune reads a fighter's hand."
local HEART, SLIP = "The rune finds the heart at one with itself.", "The rune slips aside, as he would."

-- How often the log has had the rune say it over one of the party, as "NAME: TEXT", leaving out the lines that tell
-- of the spell that says it being cast ("NAME:  TEXT : TARGET").
local function said(text)
    local count = 0
    for line in log.text():gmatch("[^\n]+") do
        if line:sub(-#text) == text and not line:find(" : ", 1, true) then count = count + 1 end
    end
    return count
end

local function readings() return {self = said(SELF), hand = said(HAND), heart = said(HEART), slip = said(SLIP)} end

local function drink(slot, expected)
    cheat_console.run(('C:CreateItem("%s", 1, 0, 0, %d)'):format(DRAUGHT, slot))
    local before = readings()
    member.useFromPack(slot, DRAUGHT)
    play.waitFor("the heart's reading", function() return readings().heart > before.heart end, 300)
    play.frames(30)
    local after = readings()
    for name, count in pairs(expected) do
        play.equal(after[name] - before[name], count, "the readings of " .. name .. " for the portrait " .. slot)
    end
end

quest.begin()
drink(FIGHTER, {self = 1, hand = 1, heart = 1, slip = 0})
drink(THIEF, {self = 1, hand = 0, heart = 1, slip = 0})
play.quit()
