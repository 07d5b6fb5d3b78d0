-- The draughts of the steady hand and of the hardy hide, from the conjurer's barrel by the inn, drunk by the thief by
-- clicks, and read in his record. The steady hand makes his THAC0 two the better, his blows three the harder, and his
-- five saving throws the better by one to five, in their order; the hardy hide gives him a resistance to each of acid,
-- magic cold, blades, clubs, points, missiles and poison, and magic resistance, each its own amount. Half a minute
-- on, his record is as it was.
-- display

local barrel = require "barrel"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local SECOND = 15 -- game ticks
local TEMPERED = 30 * SECOND
local LOOK_AGAIN = 30 -- frames between two looks at his record
local PATIENCE = 2000 -- looks: far more than half a minute
local TO_HIT, HARM = 2, 3
local SAVES_BETTER = {1, 2, 3, 4, 5} -- death, wands, change of shape, breath, spells
-- As his record lists them.
local RESISTANCES = {
    "Acid: 15", "Magical cold: 20", "Slashing: 25", "Crushing: 30", "Piercing: 35", "Missile: 40", "Magic: 45",
    "Poison: 50",
}

local function standing()
    return member.fromRecord(THIEF, THIEF_NAME, function(record)
        local saves = {}
        for value in record.proficiencies.savingThrows:gmatch(":%s*(%-?%d+)") do saves[#saves + 1] = tonumber(value) end
        return {
            thac0 = record.THAC0.current,
            least = record.damage.min,
            most = record.damage.max,
            saves = saves,
            resistances = record.proficiencies.resistances,
        }
    end)
end

local function same(now, before, what)
    play.equal(now.thac0, before.thac0, "his THAC0 " .. what)
    play.equal(now.least, before.least, "his least harm " .. what)
    play.equal(now.most, before.most, "his most harm " .. what)
    for index, save in ipairs(before.saves) do play.equal(now.saves[index], save, "his saving throw " .. index .. what) end
    play.equal(now.resistances, before.resistances, "his resistances " .. what)
end

quest.begin()
barrel.open(THIEF)
barrel.take("POTSTDY", "the draught of the steady hand")
barrel.take("POTHARD", "the draught of the hardy hide")
barrel.close()
local before = standing()
play.equal(#before.saves, #SAVES_BETTER, "the count of his saving throws")
for _, resistance in ipairs(RESISTANCES) do
    play.check(not before.resistances:find(resistance, 1, true), "his resistances before the draughts hold " .. resistance)
end

member.useFromPack(THIEF, "POTSTDY")
local steadied = timer:GetCurrentTime()
local steady = standing()
play.equal(steady.thac0, before.thac0 - TO_HIT, "his THAC0 with the steady hand")
play.equal(steady.least, before.least + HARM, "his least harm with the steady hand")
play.equal(steady.most, before.most + HARM, "his most harm with the steady hand")
for index, better in ipairs(SAVES_BETTER) do
    play.equal(steady.saves[index], before.saves[index] - better, "his saving throw " .. index .. " with the steady hand")
end

member.useFromPack(THIEF, "POTHARD")
local hardy = standing()
for _, resistance in ipairs(RESISTANCES) do
    play.check(hardy.resistances:find(resistance, 1, true), "his resistances lack " .. resistance .. ": " .. hardy.resistances)
end
play.equal(hardy.thac0, steady.thac0, "his THAC0 with the hardy hide too")

play.waitFor("half a minute after the steady hand", function()
    play.frames(LOOK_AGAIN)
    return timer:GetCurrentTime() - steadied > TEMPERED + SECOND and standing().resistances == before.resistances
end, PATIENCE)
same(standing(), before, "once the draughts are spent")
play.quit()
