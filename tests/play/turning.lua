-- The bell of the dawn, by clicks, in the village. A barrow wight rises among the party, and the priest readies the
-- bell in place of her scroll of lifting and rings it at him until her faith turns him, as the message log says.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local PRIEST, PRIEST_NAME = 3, "Maren" -- the portrait slot
local BELL = "Bell of the dawn"
local BELL_SLOT = "personal2" -- her third quick slot
local WIGHT = "WIGHT"
local TURNED = PRIEST_NAME .. ": Turned"
local RINGS = 8 -- each turns him three times in four

local function charges() return member.charges(PRIEST, BELL_SLOT, "the bell in the priest's quick slot") end

quest.begin()
member.readyFromPack(PRIEST, BELL_SLOT, "DAWNBEL", "the bell of the dawn", "UNCURSE", "the scroll of lifting")
C:CreateCreature(WIGHT)
play.frames(20)

local rung = 0
play.waitFor("the wight turned", function()
    if log.said(TURNED) then return true end
    play.check(rung < RINGS, "the bell never turned the wight")
    rung = rung + 1
    -- The wight does not hold still for her: a ring that never sounded, at a wight that had moved, is one ring.
    pcall(member.useAt, PRIEST, BELL, function() play.clickOn(WIGHT, true) end, charges, 30)
end, RINGS + 1)
display.keep("turning_turned")

play.quit()
