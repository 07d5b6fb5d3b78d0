-- The draught of many virtues, by clicks, in the village. The thief takes it from the conjurer's barrel by the inn and
-- drinks it from his pack, and his record shows what it did: his intelligence two up, his constitution one and his
-- charisma three, each beside his own; a fifth of magic's harm turned among his resistances; his backstab one deeper;
-- and its aid, though the draught gives it twice, counted once: eight hit points more, and what his toughened
-- constitution brings, under his portrait too, and each saving throw one better.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local WITS, TOUGHNESS, CHARM = 2, 1, 3
local MAGIC_RESISTANCE = 20
local DEEPER_BACKSTAB = 1
local AID, AID_HIT_POINTS = 1, 8
local LEVEL = 2 -- his, at the start of the game: his constitution's bonus counts for each

-- What his record shows of what the draught touches.
local function standing()
    return member.fromRecord(THIEF, THIEF_NAME, function(record)
        local details = record.proficiencies.details
        local saves = {}
        for value in record.proficiencies.savingThrows:gmatch(":%s*(%-?%d+)") do saves[#saves + 1] = tonumber(value) end
        return {
            int = {record.attr.int.current, record.attr.int.base},
            con = {record.attr.con.current, record.attr.con.base},
            cha = {record.attr.cha.current, record.attr.cha.base},
            hitPoints = record.HP.max,
            saves = saves,
            backstab = tonumber(details:match("Backstab: x(%d+)")),
            toughnessBonus = tonumber(details:match("\nHit Points: ([+-]?%d+)")),
            magicResistance = tonumber(details:match("Magic damage: (%-?%d+)") or 0),
        }
    end)
end

local function expectRaised(now, was, by, what)
    play.equal(now[1], was[1] + by, "his " .. what .. " with the draught")
    play.equal(now[2], was[2], "his own " .. what .. " beside it")
end

quest.begin()
barrel.open(THIEF)
barrel.take("POTVIRT", "the draught of many virtues")
barrel.close()

local before = standing()
local _, mostBefore = play.hitPoints(THIEF)
member.useFromPack(THIEF, "POTVIRT")
play.frames(10)
local after = standing()
display.keep("virtues_drunk")
expectRaised(after.int, before.int, WITS, "intelligence")
expectRaised(after.con, before.con, TOUGHNESS, "constitution")
expectRaised(after.cha, before.cha, CHARM, "charisma")
play.equal(after.magicResistance, before.magicResistance + MAGIC_RESISTANCE, "his resistance to magic's harm")
play.equal(after.backstab, before.backstab + DEEPER_BACKSTAB, "his backstab's multiplier")
play.equal(#after.saves, 5, "the count of his saving throws")
for index, save in ipairs(before.saves) do
    play.equal(after.saves[index], save - AID, ("his saving throw %d with the aid"):format(index))
end
local gained = AID_HIT_POINTS + LEVEL * (after.toughnessBonus - before.toughnessBonus)
play.equal(after.hitPoints, before.hitPoints + gained, "the most hit points on his record")
local _, most = play.hitPoints(THIEF)
play.equal(most, mostBefore + gained, "the most hit points under his portrait")
play.quit()
