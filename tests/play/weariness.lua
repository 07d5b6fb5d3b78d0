-- A long day without rest: twenty hours pass (the console's PassTime stands in for the march), and the whole party
-- tires. Each member feels it in its own time, and the log says so, with the member's name; each record then bears
-- the mark of weariness, which costs luck by the sample's fatigue table. A night's rest takes the mark away again.
-- Rested more than a day after the game began, the party is saved by the quick key and taken back by the quick
-- load's: it tires on from its rest, not from the game's start, and nobody feels weary.
-- display

local display = require "display"
local log = require "log"
local menus = require "menus"
local member = require "member"
local play = require "play"
local quest = require "quest"

local PARTY = {"Brann", "Isolde", "Corvin", "Maren"} -- by portrait slot, from 0
local FATIGUED = "39" -- the mark of weariness
-- Game seconds: twenty hours from the morning the game goes on from, three of weariness for the hardiest of them.
local MARCH = 6000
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

local saves = log.linesWith("Game saved.")
display.focus()
display.send("key q")
play.waitFor("the quick save", function() return log.linesWith("Game saved.") > saves end, 120)
local saved = timer:GetCurrentTime()
play.waitFor("the world to go on", function() return timer:GetCurrentTime() > saved + 60 end, 600)
local later = timer:GetCurrentTime()
display.send("key ctrl+l")
play.waitFor("the quick load", function() return timer:GetCurrentTime() < later end, 300)
menus.waitForTop("WORLD_ACTIONBAR")
local tired = log.linesWith("Fatigued")
play.frames(FEELING_IT)
play.equal(log.linesWith("Fatigued"), tired, "the lines of weariness in the log once the game is loaded")
for slot = 0, #PARTY - 1 do play.check(not marked(slot), PARTY[slot + 1] .. " is weary once the game is loaded") end
play.quit()
