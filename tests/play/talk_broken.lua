-- A talk that the world goes on through, with Wat before the inn, by clicks and the console. A script gives Wat a talk
-- that does not stop the world, and gives the priest one that keeps whether Wat has turned on the party. The fighter
-- goes up to him and they talk: the clock runs on, and the fighter stands by Wat while they talk, though a script
-- sends him off up the street, which he sets out for only once the talk is over. He talks with Wat again, and the
-- thief, sent by the console, strikes at Wat: the talk is over at once, and Wat has turned on the party.
-- display

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER, THIEF, PRIEST = 0, 2, 3 -- the portrait slots
local WAT = "dicer"
local GREET = "Keep your voice down, friend. The bones are listening."
local BYE = "I will leave you to them."
local UP_THE_STREET = "[560.620]"
local TALKING = 150 -- frames of the talk before he is looked at again
local STILL = 4 -- screen pixels: as far as one who stands may seem to move
local AWAY = 40 -- screen pixels: a few steps
local PATIENCE = 900 -- frames
local FOE, NOT_FOE = 1, 2

local function talking() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end

-- Where the fighter stands from Wat, on the screen.
local function fromWat()
    local w, f = play.screenPointOf(WAT), play.screenPointOf("fighter")
    return {x = f.x - w.x, y = f.y - w.y}
end

quest.begin()
C:Eval('ChangeAIScript("ST1PROBE",0)', PRIEST)
Zorbelin_LookAtObjectInWorld(WAT)
play.frames(2)
Zorbelin_HoverMouseOverObject(WAT)
play.frames(4)
C:Eval('SetDialog("ST1TALK")')
play.waitFor("the probe's word on Wat", function() return Zorbelin_GetScriptVarInt("St1WatFoe") == NOT_FOE end,
    PATIENCE)

-- ---- Held in the talk

villagers.talk(FIGHTER, WAT)
play.waitFor("Wat's greeting", function() return villagers.said(GREET) end, PATIENCE)
local began, at = timer:GetCurrentTime(), fromWat()
C:Eval("MoveToPoint(" .. UP_THE_STREET .. ")", FIGHTER)
play.frames(TALKING)
play.check(talking(), "the talk ended by itself")
play.check(timer:GetCurrentTime() > began, "the clock stood still in the talk")
play.check(play.apart(fromWat(), at) <= STILL, "the fighter walked off in the talk")
villagers.leave(BYE)
play.waitFor("the fighter to set off", function() return play.apart(fromWat(), at) > AWAY end, PATIENCE)

-- ---- Broken off by a blow

villagers.talk(FIGHTER, WAT)
play.check(Zorbelin_GetScriptVarInt("St1WatFoe") == NOT_FOE, "Wat turned on the party before the blow")
C:Eval('Attack("dicer")', THIEF)
play.waitFor("the talk to be broken off", function() return not talking() end, PATIENCE)
play.waitFor("Wat to turn on the party", function() return Zorbelin_GetScriptVarInt("St1WatFoe") == FOE end,
    PATIENCE)
play.quit()
