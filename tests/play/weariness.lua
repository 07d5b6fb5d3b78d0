-- A long day without rest: twelve hours pass (the console's PassTime stands in for the march), and the whole party
-- tires. Each member feels it in its own time, and the log says so, with the member's name; each record then bears
-- the mark of weariness, which costs luck by the sample's fatigue table. A night's rest takes the mark away again.
-- display

local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local PARTY = {"Brann", "Isolde", "Corvin", "Maren"} -- by portrait slot, from 0
local FATIGUED = "39" -- the mark of weariness
local MARCH = 3600 -- game seconds: twelve hours, three of weariness for the hardiest of them
-- Frames: each member looks at its weariness once in 2051 steps of its own, the first time some way into the game,
-- and steps come about one in two frames.
local FEELING_IT = 4400

local function marked(slot)
    return member.fromRecord(slot, PARTY[slot + 1], function(record) return record.statusEffects[FATIGUED] ~= nil end)
end

quest.begin()
for slot = 0, #PARTY - 1 do play.check(not marked(slot), PARTY[slot + 1] .. " is weary before the march") end

C:Eval(("PassTime(%d)"):format(MARCH), 0)
play.waitFor("the whole party to tire", function()
    for _, name in ipairs(PARTY) do
        if not log.said(name .. ": Fatigued") then return false end
    end
    return true
end, FEELING_IT)
play.equal(log.linesWith("Fatigued"), #PARTY, "the lines of weariness in the log")
for slot = 0, #PARTY - 1 do play.check(marked(slot), PARTY[slot + 1] .. " bears no mark of weariness") end

quest.rest()
for slot = 0, #PARTY - 1 do play.check(not marked(slot), PARTY[slot + 1] .. " is weary after a night's rest") end
play.quit()
