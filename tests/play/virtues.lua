-- The draught of many virtues, by clicks, in the village. The thief takes it from the conjurer's barrel by the inn and
-- drinks it from his pack, and his record shows what it did: his intelligence two up, his constitution one and his
-- charisma three, each beside his own; a fifth of magic's harm turned among his resistances; his backstab one deeper;
-- and its aid, though the draught gives it twice, counted once: eight hit points more, and what his toughened
-- constitution brings, under his portrait too, and each saving throw one better. Then he takes the draught of the
-- plain face and drinks it: his charisma is his own again, and the rest of the virtues stay. Last he readies the scroll
-- of dispelling and reads it at himself, and his record is as it was before he drank.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local QUICK_SLOT = "personal2" -- the thief's third quick slot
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

local function expectRaised(now, was, by, what, with)
    play.equal(now[1], was[1] + by, ("his %s %s"):format(what, with))
    play.equal(now[2], was[2], "his own " .. what .. " beside it")
end

-- The record stands as `was` but for what is named in `except`.
local function expectAsBefore(now, was, except, with)
    for _, what in ipairs({"int", "con", "cha"}) do
        if not except[what] then expectRaised(now[what], was[what], 0, what, with) end
    end
    for _, what in ipairs({"hitPoints", "backstab", "magicResistance"}) do
        if not except[what] then play.equal(now[what], was[what], ("his %s %s"):format(what, with)) end
    end
    for index, save in ipairs(was.saves) do
        if not except.saves then play.equal(now.saves[index], save, ("his saving throw %d %s"):format(index, with)) end
    end
end

local function takeAndUse(res, what)
    barrel.open(THIEF)
    barrel.take(res, what)
    barrel.close()
    member.useFromPack(THIEF, res)
    play.frames(10)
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
local with = "with the draught"
expectRaised(after.int, before.int, WITS, "intelligence", with)
expectRaised(after.con, before.con, TOUGHNESS, "constitution", with)
expectRaised(after.cha, before.cha, CHARM, "charisma", with)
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

takeAndUse("POTPLAI", "the draught of the plain face")
local plain = standing()
expectRaised(plain.cha, before.cha, 0, "charisma", "with his face plain again")
expectAsBefore(plain, after, {cha = true}, "with his face plain again")

barrel.open(THIEF)
barrel.take("SCDISPL", "the scroll of dispelling")
barrel.close()
member.readyFromPack(THIEF, QUICK_SLOT, "SCDISPL", "the scroll of dispelling", "BASILSK", "the basilisk's eyes")
member.readAtOnce(THIEF, "Scroll of dispelling", QUICK_SLOT)
expectAsBefore(standing(), before, {}, "once the virtues were dispelled")
local _, mostAfter = play.hitPoints(THIEF)
play.equal(mostAfter, mostBefore, "the most hit points under his portrait once the virtues were dispelled")
display.keep("virtues_dispelled")
play.quit()
