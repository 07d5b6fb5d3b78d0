-- The conjurer's barrel keeps a tally of its calming scrolls by its own script: it finds the three of them among
-- draughts and other magic, and no armour; once the thief has taken them it finds none, and once she has put them back
-- it finds the three again.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local SCROLLS = "CALMSCR"
local TALLY = "wl3_barrel_calm"
local ALL_THREE, NONE_LEFT = 3, 4
local PATIENCE = 300 -- frames: more than a few rounds of the barrel's script

local function tallied(value)
    play.waitFor(("the barrel's tally of %d"):format(value),
        function() return Zorbelin_GetScriptVarInt(TALLY) == value end, PATIENCE)
end

quest.begin()
tallied(ALL_THREE)
barrel.open(THIEF)
barrel.take(SCROLLS, "the calming scrolls")
barrel.close()
tallied(NONE_LEFT)
barrel.open(THIEF)
barrel.leave(SCROLLS, "the calming scrolls")
barrel.close()
tallied(ALL_THREE)
play.quit()
