-- The grove's fox with a spawn description of this test's own, which reads the game's variables: it comes out about
-- the hermit's hut as the party arrives while the variable DA2FOX says so, and writes where it came out into
-- DA2FOXAT, the x in its upper half and the y in its lower. A hare comes out after it at the place that DA2FOXAT
-- names, since no fox stands in the square by the gate, and an owl, which looks for a place of its own out of sight
-- and off the screen: the grove lies on the screen whole, so it comes out at the first of its places that the party
-- has not yet seen. Each writes where it came out too.
-- override: grove.ini
-- display

local play = require "play"
local worldMap = require "world_map"

local FOX_COMES_OUT = {x = 520, y = 100} -- the description's first place for it
local HALF = 65536
local OWL_COMES_OUT = {x = 880, y = 440} -- the first of its two places
local function packed(point) return point.x * HALF + point.y end

worldMap.travelFromTheFirstSave(worldMap.GROVE, "the grove", function()
    C:SetGlobal("DA2FOX", "GLOBAL", 1)
    C:SetGlobal("DA2FOXAT", "GLOBAL", -1)
    C:SetGlobal("WO4HAREAT", "GLOBAL", -1)
    C:SetGlobal("WO4OWLAT", "GLOBAL", -1)
end)
play.waitFor("the fox to come out", function() return Zorbelin_GetScriptVarInt("DA2FOXAT") ~= -1 end, 600)
play.equal(Zorbelin_GetScriptVarInt("DA2FOXAT"), packed(FOX_COMES_OUT), "where the fox came out")
play.waitFor("the hare to come out", function() return Zorbelin_GetScriptVarInt("WO4HAREAT") ~= -1 end, 60)
play.equal(Zorbelin_GetScriptVarInt("WO4HAREAT"), packed(FOX_COMES_OUT), "where the hare came out")
play.waitFor("the owl to come out", function() return Zorbelin_GetScriptVarInt("WO4OWLAT") ~= -1 end, 60)
play.equal(Zorbelin_GetScriptVarInt("WO4OWLAT"), packed(OWL_COMES_OUT), "where the owl came out")
play.quit()
