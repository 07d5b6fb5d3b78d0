-- The well, by clicks: the first of the party to stand at its rim hears the water give their voice back, and only the
-- first, in the message log under their name; nobody hears it from farther off. The well keeps watch over the green,
-- and has the thief in sight where the party starts.
-- display

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER, THIEF = 0, 2 -- the portrait slots
local ECHO = "Far below, the water gives your voice back"
local AT_THE_RIM = {x = 600, y = 500}
local BESIDE_IT = {x = 640, y = 500}
local WALK = 600 -- frames: from where the party starts to the well, with room to spare

local function echoes()
    local _, count = (_G.worldMessageBoxText or ""):gsub(ECHO, "")
    return count
end

quest.begin()
play.equal(echoes(), 0, "the echoes heard from where the party starts")
play.waitFor("the well to see the thief", function() return Zorbelin_GetScriptVarInt("Ru5WellSaw") == 1 end, WALK)
play.choose(THIEF)
play.clickGround(AT_THE_RIM)
play.waitFor("the echo", function() return echoes() > 0 end, WALK)
play.check(villagers.said("Corvin: " .. ECHO), "the echo does not answer the thief")
play.choose(FIGHTER)
play.clickGround(BESIDE_IT)
play.frames(WALK)
play.equal(echoes(), 1, "the echoes heard once two of the party stand at the rim")
play.quit()
