-- The party's own will, switched off and on again as the action bar's button does: the village's script follows it.
-- display

local play = require "play"
local quest = require "quest"

local PATIENCE = 300 -- frames

local function seen() return Zorbelin_GetScriptVarInt("VillageSeesPartyWill") == 1 end

quest.begin()
local will = game:GetPartyAI()
play.waitFor("the village to see the party's will as it is", function() return seen() == will end, PATIENCE)
for _ = 1, 2 do
    will = game:ToggleAI()
    play.equal(game:GetPartyAI(), will, "the party's will once switched")
    play.waitFor("the village to see the party's will switched", function() return seen() == will end, PATIENCE)
end
play.quit()
