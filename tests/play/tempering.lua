-- The draughts of the steady hand and of the hardy hide, from the conjurer's barrel by the inn, drunk by the thief by
-- clicks, and read in his record. The steady hand makes his THAC0 two the better, his blows three the harder, and his
-- five saving throws the better by one to five, in their order; the hardy hide gives him a resistance to each of acid,
-- magic cold, blades, clubs, points, missiles and poison, and magic resistance, each its own amount; the light
-- fingers better each of his thief's skills and his lore, each by its own amount. Half a minute on, his record is as
-- it was.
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

-- Each of his thief's skills as his record lists it, and how much the light fingers better it.
local LIGHT_FINGERS = {
    ["Move Silently"] = 10, ["Open Locks"] = 15, ["Find Traps"] = 20, ["Pick Pockets"] = 25, ["Hide in Shadows"] = 30,
    ["Detect Illusion"] = 35, ["Set Traps"] = 5,
}
local LORE = 40

local function standing()
    return member.fromRecord(THIEF, THIEF_NAME, function(record)
        local saves, skills = {}, {}
        for _, row in ipairs(record.proficiencies.class_skills) do
            skills[Zorbelin_FetchString(row.strRef)] = tonumber(row.current)
        end
        for value in record.proficiencies.savingThrows:gmatch(":%s*(%-?%d+)") do saves[#saves + 1] = tonumber(value) end
        return {
            thac0 = record.THAC0.current,
            least = record.damage.min,
            most = record.damage.max,
            saves = saves,
            resistances = record.proficiencies.resistances,
            skills = skills,
            lore = tonumber(record.proficiencies.details:match("\nLore: (%d+)")),
        }
    end)
end

local function same(now, before, what)
    play.equal(now.thac0, before.thac0, "his THAC0 " .. what)
    play.equal(now.least, before.least, "his least harm " .. what)
    play.equal(now.most, before.most, "his most harm " .. what)
    for index, save in ipairs(before.saves) do play.equal(now.saves[index], save, "his saving throw " .. index .. what) end
    play.equal(now.resistances, before.resistances, "his resistances " .. what)
    for skill in pairs(LIGHT_FINGERS) do play.equal(now.skills[skill], before.skills[skill], skill .. " " .. what) end
    play.equal(now.lore, before.lore, "his lore " .. what)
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

-- His pack has room for it once the two flasks are gone.
barrel.fetch(THIEF, "POTFNGR", "the draught of the light fingers")
member.useFromPack(THIEF, "POTFNGR")
local nimble = standing()
for skill, better in pairs(LIGHT_FINGERS) do
    play.check(before.skills[skill], "his record lists no " .. skill)
    play.equal(nimble.skills[skill], before.skills[skill] + better, skill .. " with the light fingers")
end
play.equal(nimble.lore, before.lore + LORE, "his lore with the light fingers")

play.waitFor("half a minute after the steady hand", function()
    play.frames(LOOK_AGAIN)
    local now = standing()
    return timer:GetCurrentTime() - steadied > TEMPERED + SECOND and now.resistances == before.resistances and
               now.lore == before.lore
end, PATIENCE)
same(standing(), before, "once the draughts are spent")
play.quit()
