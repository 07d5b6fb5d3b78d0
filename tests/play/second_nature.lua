-- The draughts that make their drinker another for twenty seconds, from the conjurer's barrel by the inn, each drunk
-- from the thief's pack by clicks. The leaden feet take him down the village street in more than half as long again
-- as he took before. The swift blade gives him an attack more a round on his record, and the turned heart makes him
-- chaotic and evil there; twenty seconds on, his record is as it was. The fighter reads the scroll of the heavy
-- tread at him as he searches for traps: his record shows its mark, and he keeps searching, while he stands; once he
-- walks, the log says that he stops searching, and the mark goes.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF, THIEF_NAME = 0, 2, "Corvin" -- the portrait slots, and his name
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
local TREAD, TREAD_SLOT, TREAD_MARK = "Scroll of the heavy tread", "personal2", "125"
local SEARCHING, STOPS = "Searches for traps", "Stops searching for traps"
local STANDING = 60 -- frames that he stands at his search with the scroll's work on him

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

local function marked()
    return member.fromRecord(THIEF, THIEF_NAME, function(record) return record.statusEffects[TREAD_MARK] ~= nil end)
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

-- ---- The heavy tread, read by the fighter at the thief as he searches for traps: his search and its mark last while
-- he stands, and both end once he walks.
barrel.fetch(FIGHTER, "SCTREAD", "the scroll of the heavy tread")
member.readyFromPack(FIGHTER, TREAD_SLOT, "SCTREAD", "the scroll of the heavy tread", "STNWARD", "the stone ward")
play.choose(THIEF)
menus.click(play.actionBarButton("Find Traps"))
play.waitFor("the thief to search", function() return log.said(SEARCHING) end, 300)
member.useAtPortrait(FIGHTER, TREAD, THIEF, member.holding(FIGHTER, TREAD_SLOT), 10)
play.frames(STANDING)
play.check(not log.said(STOPS), "the thief stopped searching before he walked")
play.check(marked(), "his record does not show the heavy tread's mark while he searches")
walkTo(AT_THE_START)
play.waitFor("his search to end as he walks", function() return log.said(STOPS) end, 300)
play.waitFor("the heavy tread's mark to go", function()
    play.frames(10)
    return not marked()
end, 20)
play.quit()
