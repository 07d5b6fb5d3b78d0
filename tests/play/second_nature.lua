-- The draughts that make their drinker another for twenty seconds, from the conjurer's barrel by the inn, each drunk
-- from the thief's pack by clicks. The leaden feet take him down the village street in more than half as long again
-- as he took before. The swift blade gives him an attack more a round on his record, and the turned heart makes him
-- chaotic and evil there; twenty seconds on, his record is as it was.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local CHAOTIC_EVIL = "Chaotic evil"
local AT_THE_START = {x = 660, y = 590} -- where the first saved game puts him
local DOWN_THE_STREET = {x = 640, y = 860}
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local PATIENCE = 1800 -- frames: a slow walk down the village street
local PROBE = 12 -- frames
local SECOND = 15 -- game ticks
local ANOTHER = 20 * SECOND
local LOOK_AGAIN = 60 -- frames between looks at the record
local LOOKS = 40 -- of them: far more than twenty seconds

local function text(value) return type(value) == "number" and Zorbelin_FetchString(value) or value end

local function standing()
    return member.fromRecord(THIEF, THIEF_NAME, function(record)
        return {
            attacks = record.proficiencies.details:match("Attacks per round: (%S+)"),
            alignment = text(record.alignment),
        }
    end)
end

local function drink(res, what)
    barrel.fetch(THIEF, res, what)
    member.useFromPack(THIEF, res)
    play.frames(10)
    return timer:GetCurrentTime()
end

local function walkTo(point) return member.framesToWalk(THIEF, THIEF_NAME, point, NOWHERE, PATIENCE, PROBE) end

quest.begin()

-- ---- The leaden feet: the walk down the street, before and after.
walkTo(AT_THE_START)
local unhurried = walkTo(DOWN_THE_STREET)
drink("POTLEAD", "the draught of the leaden feet")
walkTo(AT_THE_START)
local leaden = walkTo(DOWN_THE_STREET)
play.check(leaden * 2 > unhurried * 3, ("the leaden walk took %d frames, the unhurried one %d"):format(leaden, unhurried))

-- ---- The swift blade and the turned heart, and himself again.
local own = standing()
play.equal(own.attacks, "1", "his attacks a round before the swift blade")
play.check(own.alignment ~= CHAOTIC_EVIL, "the thief starts chaotic and evil")
local swift = drink("POTSWFT", "the draught of the swift blade")
play.equal(standing().attacks, "2", "his attacks a round with the swift blade")
drink("POTTURN", "the draught of the turned heart")
local turned = standing()
play.equal(turned.alignment, CHAOTIC_EVIL, "his alignment with the turned heart")
play.equal(turned.attacks, "2", "his attacks a round with the swift blade still")
local again
play.waitFor("the draughts to be spent", function()
    play.frames(LOOK_AGAIN)
    again = standing()
    return again.alignment == own.alignment
end, LOOKS)
play.check(timer:GetCurrentTime() - swift >= ANOTHER, "the draughts were spent before their twenty seconds")
play.equal(again.attacks, own.attacks, "his attacks a round once the swift blade is spent")
play.quit()
