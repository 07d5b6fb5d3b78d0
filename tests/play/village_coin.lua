-- The village's script tosses its coin every fourth pass: in a few seconds of the game it has come up both heads and
-- tails, and it goes on being tossed.
-- display

local play = require "play"
local quest = require "quest"

local PATIENCE = 900 -- frames: many passes of the village's script

local function global(name) return Zorbelin_GetScriptVarInt(name) end
local function tosses() return global("VillageHeads") + global("VillageTails") end

quest.begin()
play.waitFor("both sides of the village's coin", function()
    return global("VillageHeads") > 0 and global("VillageTails") > 0
end, PATIENCE)
local before = tosses()
play.waitFor("the coin tossed again", function() return tosses() > before end, PATIENCE)
play.quit()
