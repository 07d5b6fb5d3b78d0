-- The grove's fox with a spawn description of this test's own, which reads the game's variables: it comes out about
-- the hermit's hut as the party arrives while the variable DA2FOX says so, and writes where it came out into
-- DA2FOXAT, the x in its upper half and the y in its lower.
-- override: grove.ini
-- display

local play = require "play"
local worldMap = require "world_map"

local FOX_COMES_OUT = {x = 520, y = 100} -- the description's first place for it
local HALF = 65536

worldMap.travelFromTheFirstSave(worldMap.GROVE, "the grove", function()
    C:SetGlobal("DA2FOX", "GLOBAL", 1)
    C:SetGlobal("DA2FOXAT", "GLOBAL", -1)
end)
play.waitFor("the fox to come out", function() return Zorbelin_GetScriptVarInt("DA2FOXAT") ~= -1 end, 600)
play.equal(Zorbelin_GetScriptVarInt("DA2FOXAT"), FOX_COMES_OUT.x * HALF + FOX_COMES_OUT.y, "where the fox came out")
play.quit()
