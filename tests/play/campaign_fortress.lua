-- The departure for the fortress, in the campaign of engine mode 3, by clicks. Once the companion has joined, the two
-- take the south road to the fortress's gate in the grove, and the protagonist goes on through its ring of trees: the
-- story marks that she went in, and counts those who came, those alive and those who go up to the roof, him among
-- them. (She leaves the party at the gate, and her own script has her join him again as soon as he is near.)
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local play = require "play"

local BESIDE_HER = {x = 680, y = 600}
local PATIENCE = 600 -- frames

local function variable(name) return Zorbelin_GetScriptVarInt(name) end

campaign_start.newGame("Bound")
play.frames(20)
play.clickGround(BESIDE_HER)
play.waitFor("the companion to join", function() return game:GetNumCharacters() == 2 end, PATIENCE)

game:SelectAll()
campaign_start.travel("to0202", "the grove")
play.equal(game:GetNumCharacters(), 2, "the party at the fortress's gate")
play.equal(variable("Fortress_Party"), 0, "the count of those who went in, before")

play.choose(0)
campaign_start.travel("Fort_Port", "the fortress")
local counts = {Fortress_Zezar = 1, Fortress_Party = 2, Fortress_Party_Alive = 2, Fortress_Party_Roof = 2}
for name, count in pairs(counts) do play.equal(variable(name), count, name) end
play.quit()
