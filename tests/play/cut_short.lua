-- Lasting magic cut short by a script, from the console: the fighter, who is given the script EFSENSE that keeps in
-- globals what it reads of his senses (1 while they are sharp, 2 once they are dulled), drinks the hunter's draught
-- and the hale draught from the conjurer's barrel by the inn: his portrait shows ten hit points more, of ten more at
-- most. A script bids the game end at once whatever of his would run out within the next twenty seconds: the
-- draughts' minute is longer, and his senses stay sharp and his hit points high. Bidden again for the next eighty
-- seconds, the draughts end then and there, long before their minute is over, and his hit points are as they were.
-- display

local barrel = require "barrel"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local SECOND = 15 -- game ticks
local SENSES = 60 * SECOND
local HALE = 10 -- hit points
local SHORT, LONG = 20 * SECOND, 80 * SECOND -- what the two checks look ahead, in ticks
local SWITCHES = {"TRACKING", "VISUALRANGE", "PHYSICALSPEED", "SURGEMOD"}
local ON, OFF = 1, 2
local READ = 300 -- frames: the script's passes come every second or so
local LOOK_AGAIN = 30 -- frames between looks at what the script keeps

local function now() return timer:GetCurrentTime() end
local function allAt(value)
    for _, name in ipairs(SWITCHES) do
        if Zorbelin_GetScriptVarInt("Ef" .. name) ~= value then return false end
    end
    return true
end
local function waitAllAt(what, value)
    play.waitFor(what, function()
        play.frames(LOOK_AGAIN)
        return allAt(value)
    end, READ / LOOK_AGAIN)
end
local function cutShort(ticks) C:Eval(('FakeExpireCheck("fighter", %d)'):format(ticks), FIGHTER) end

quest.begin()
C:Eval('ChangeAIScript("EFSENSE",0)', FIGHTER)
local hitPoints, most = play.hitPoints(FIGHTER)
barrel.open(FIGHTER)
barrel.take("EFHUNT", "the hunter's draught")
barrel.take("EFHALE", "the hale draught")
barrel.close()
member.useFromPack(FIGHTER, "EFHUNT")
local drunk = now()
waitAllAt("the hunter's senses", ON)
member.useFromPack(FIGHTER, "EFHALE")
play.waitFor("the hale draught", function() return select(2, play.hitPoints(FIGHTER)) == most + HALE end, READ)
play.equal(play.hitPoints(FIGHTER), hitPoints + HALE, "his hit points with the hale draught")

cutShort(SHORT)
play.frames(READ)
play.check(allAt(ON), "the hunter's senses dulled by a look twenty seconds ahead")
play.equal(select(2, play.hitPoints(FIGHTER)), most + HALE, "his most hit points after a look twenty seconds ahead")

cutShort(LONG)
waitAllAt("the hunter's senses to dull", OFF)
play.check(now() - drunk < SENSES / 2, ("the senses dulled %d ticks after the draught"):format(now() - drunk))
play.waitFor("his hit points as they were", function()
    local now, mostNow = play.hitPoints(FIGHTER)
    return now == hitPoints and mostNow == most
end, READ)
play.quit()
