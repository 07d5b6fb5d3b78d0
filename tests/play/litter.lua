-- The draughts of the litter and of the slow thorn, from the conjurer's barrel by the inn, drunk by clicks. The thief
-- drinks the litter by the barrel: two beasts of the wild stand beside him, which the pointer names; he reads the
-- scroll of dismissal at one of them, and it is gone at once, and a minute after the draught the other is gone too.
-- The fighter drinks the slow thorn: his portrait's hit points fall by a point a second, four or five in all as the
-- clock's seconds fall, and then no further; the borrowed cure, which casts the shrine's cure on him, mends them
-- again.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF = 0, 2 -- the portrait slots
local SECOND = 15 -- game ticks
local LITTER = 60 * SECOND
local PRICKS = 5
local THORN = PRICKS * SECOND
local BY_THE_BARREL = {x = 540, y = 414} -- where the thief stands to take from it
local STRAYS = {Hare = true, Fox = true}
local LOOK_AGAIN = 60 -- frames between looks for the beasts once they came
local QUICK_SLOT = "personal2" -- the thief's third quick slot
local DISMISSAL = "Scroll of dismissal"
local INTO_REACH = 240 -- frames: his walk into the scroll's reach of the beast, and the reading
local PATIENCE = 60 -- looks

local function now() return timer:GetCurrentTime() end

-- How many beasts the pointer finds beside the barrel: the points where it names one, in groups of neighbours; and a
-- point of the first.
local function beastsBeside(point)
    local found = {}
    for dy = -24, 12, 12 do
        for dx = -64, 64, 16 do
            local at = {x = point.x + dx, y = point.y + dy}
            if STRAYS[play.whoIsAt(at)] then found[#found + 1] = at end
        end
    end
    local group, groups = {}, 0
    local function join(index, number)
        group[index] = number
        for other, at in ipairs(found) do
            local near = math.abs(at.x - found[index].x) <= 16 and math.abs(at.y - found[index].y) <= 12
            if not group[other] and near then join(other, number) end
        end
    end
    for index in ipairs(found) do
        if not group[index] then
            groups = groups + 1
            join(index, groups)
        end
    end
    return groups, found[1]
end

local function scrollsHeld() return member.scrollsIn(THIEF, QUICK_SLOT) end

quest.begin()
barrel.fetch(THIEF, "SCDISM", "the scroll of dismissal")
member.readyFromPack(THIEF, QUICK_SLOT, "SCDISM", "the scroll of dismissal", "BASILSK", "the basilisk's eyes")
barrel.fetch(THIEF, "POTLITR", "the draught of the litter")
play.equal(beastsBeside(BY_THE_BARREL), 0, "the beasts beside the barrel before the draught")
member.useFromPack(THIEF, "POTLITR")
local called = now()
Zorbelin_LookAtObjectInWorld("thief")
play.frames(5)
display.keep("litter")
local beasts, one = beastsBeside(BY_THE_BARREL)
play.equal(beasts, 2, "the beasts beside the barrel with the draught")
member.useAt(THIEF, DISMISSAL, function() play.clickGround(one) end, scrollsHeld, INTO_REACH)
play.equal(beastsBeside(BY_THE_BARREL), 1, "the beasts beside the barrel once one is dismissed")
play.check(now() - called < LITTER, "the dismissed beast was there until the litter's minute was over")
play.waitFor("the beasts to go", function()
    play.frames(LOOK_AGAIN)
    return beastsBeside(BY_THE_BARREL) == 0
end, PATIENCE)
play.check(now() - called >= LITTER - SECOND, "the beasts went before a minute")

barrel.fetch(FIGHTER, "POTDRIP", "the draught of the slow thorn")
local whole = play.hitPoints(FIGHTER)
member.useFromPack(FIGHTER, "POTDRIP")
local pricked = now()
-- A prick a second: four or five of them in its five seconds, as the seconds of the clock fall, and then no more.
play.waitFor("the thorn's five seconds", function()
    play.frames(5)
    return now() - pricked > THORN + SECOND
end, 300)
local pricks = whole - play.hitPoints(FIGHTER)
play.check(pricks == PRICKS or pricks == PRICKS - 1, "the thorn pricked him " .. pricks .. " times")
play.frames(5 * SECOND)
play.equal(play.hitPoints(FIGHTER), whole - pricks, "the fighter's hit points five seconds after the last prick")

barrel.fetch(FIGHTER, "POTCURE", "the draught of the borrowed cure")
member.useFromPack(FIGHTER, "POTCURE")
play.waitFor("the cure to mend him", function()
    play.frames(5)
    return play.hitPoints(FIGHTER) == whole
end, 120)
play.quit()
