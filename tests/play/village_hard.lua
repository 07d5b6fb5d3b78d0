-- Played harder than its middle level, the game leaves the village hard pressed, as the village's script knows.
-- display
-- start: --set "Game Options" "Difficulty Level" 4

local play = require "play"
local quest = require "quest"

local PATIENCE = 300 -- frames

quest.begin()
play.waitFor("the village hard pressed", function() return Zorbelin_GetScriptVarInt("VillageHardPressed") == 1 end,
    PATIENCE)
play.quit()
