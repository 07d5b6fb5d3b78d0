-- The draught of the stopped hour, by clicks, in the village. The thief takes it from the conjurer's barrel by the inn
-- and drinks it, and for six seconds the world stands still about him: the priest, sent down the street, stays where
-- she stood, while he walks a few steps along the inn's wall as he is told. Once the hour goes on again she walks
-- down the street when she is sent.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, PRIEST = 2, 3 -- the portrait slots
local THIEF_NAME, PRIEST_NAME = "Corvin", "Maren"
local SECOND = 15 -- game ticks
local STOPPED = 6 * SECOND
local AT_THE_START = {x = 620, y = 616} -- where the first saved game puts her
local DOWN_THE_STREET = {x = 640, y = 860}
local ALONG_THE_WALL = {x = 600, y = 440} -- a few steps from the barrel
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local PATIENCE = 1200 -- frames: a walk down the village street

local function now() return timer:GetCurrentTime() end

-- Who stands at the point, with the view on `script` and the pointer away first, so that the tooltip is fresh.
local function whoIsAt(point, script)
    Zorbelin_LookAtObjectInWorld(script)
    play.frames(2)
    play.whoIsAt(NOWHERE)
    return play.whoIsAt(point)
end

local function send(slot, script, point)
    Zorbelin_LookAtObjectInWorld(script)
    play.frames(2)
    play.choose(slot)
    play.clickGround(point)
end

quest.begin()
barrel.open(THIEF)
barrel.take("POTSTOP", "the draught of the stopped hour")
barrel.close()
play.equal(whoIsAt(AT_THE_START, "priest"), PRIEST_NAME, "who stands at the priest's place before the draught")

member.useFromPack(THIEF, "POTSTOP")
local stoppedAt = now()
send(PRIEST, "priest", DOWN_THE_STREET)
send(THIEF, "thief", ALONG_THE_WALL)
play.waitFor("the thief to walk along the wall", function() return whoIsAt(ALONG_THE_WALL, "thief") == THIEF_NAME end,
    PATIENCE)
play.check(now() - stoppedAt < STOPPED, "the thief walked only once the hour went on")
play.equal(whoIsAt(AT_THE_START, "priest"), PRIEST_NAME, "who stands at the priest's place while the hour stands")
play.check(now() - stoppedAt < STOPPED, "the hour went on before the priest was seen standing")
display.keep("stopped_hour_still")

play.waitFor("the hour to go on", function() return now() - stoppedAt > STOPPED + SECOND end, PATIENCE)
send(PRIEST, "priest", DOWN_THE_STREET)
play.waitFor("the priest down the street", function() return whoIsAt(DOWN_THE_STREET, "priest") == PRIEST_NAME end,
    PATIENCE)
play.quit()
