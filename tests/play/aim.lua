-- The draughts of the close fight and of the marksman, from the conjurer's barrel by the inn, drunk by the thief by
-- clicks, and read in his record with his bow in hand and with his dagger. The close fight makes him two the better to
-- hit with the dagger, and leaves his bow as it was; the marksman makes him three the better to hit and two the harder
-- with the bow, and leaves his dagger as it was. The record's harm of a weapon in the hand counts no bonus of the
-- close fight: the blows show it (close_fight.lua). The true hand makes him three the better to hit with either, and
-- each of his saving throws the better by one. The swordsman's knack gives him two stars in the long sword, which he
-- never trained at. A minute on, his record is as it was.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local ARROWS, DAGGER = "Arrows", "Dagger" -- the bow's button shows what it shoots
local SECOND = 15 -- game ticks
local AIMED = 60 * SECOND
local LOOK_AGAIN = 30 -- frames between two looks at his record
local PATIENCE = 2000 -- looks: far more than a minute
local CLOSE = {toHit = 2, harm = 0}
local TRUE_HAND = {toHit = 3, harm = 0}
local SAVES = 5
local LONG_SWORD = "Long sword"
local MARKSMAN = {toHit = 3, harm = 2}

local function standing()
    return member.fromRecord(THIEF, THIEF_NAME, function(record)
        local saves = {}
        for value in record.proficiencies.savingThrows:gmatch(":%s*(%-?%d+)") do saves[#saves + 1] = tonumber(value) end
        return {weapon = record.weaponName, thac0 = record.THAC0.current, least = record.damage.min,
                most = record.damage.max, saves = saves, weapons = record.proficiencies.weapons.current or ""}
    end)
end

-- A weapon's button leaves the pointer ready to attack, and Escape puts it back.
local function takeUp(weapon)
    play.choose(THIEF)
    menus.click(play.actionBarButton(weapon))
    play.frames(10)
    display.send("key Escape")
    play.frames(3)
    local now = standing()
    play.equal(now.weapon, weapon, "the thief's weapon once he takes up the " .. weapon)
    return now
end

-- His standing with each weapon: the bow, then the dagger, and the bow again in his hand.
local function both()
    local bow = standing()
    local dagger = takeUp(DAGGER)
    takeUp(ARROWS)
    return bow, dagger
end

local function betterBy(now, before, by, what, saveBetter)
    play.equal(now.thac0, before.thac0 - by.toHit, "his THAC0 " .. what)
    play.equal(now.least, before.least + by.harm, "his least harm " .. what)
    play.equal(now.most, before.most + by.harm, "his most harm " .. what)
    play.equal(#now.saves, SAVES, "the count of his saving throws " .. what)
    for index, save in ipairs(before.saves) do
        play.equal(now.saves[index], save - (saveBetter or 0), "his saving throw " .. index .. " " .. what)
    end
end

local NONE = {toHit = 0, harm = 0}

quest.begin()
barrel.open(THIEF)
barrel.take("POTCLOS", "the draught of the close fight")
barrel.take("POTMARK", "the draught of the marksman")
barrel.close()
local bow, dagger = both()

member.useFromPack(THIEF, "POTCLOS")
local drunk = timer:GetCurrentTime()
local closeBow, closeDagger = both()
betterBy(closeBow, bow, NONE, "with the bow and the close fight")
betterBy(closeDagger, dagger, CLOSE, "with the dagger and the close fight")

member.useFromPack(THIEF, "POTMARK")
local markBow, markDagger = both()
betterBy(markBow, bow, MARKSMAN, "with the bow and the marksman")
betterBy(markDagger, dagger, CLOSE, "with the dagger and the marksman too")

-- His pack has room for it once the two flasks are gone.
barrel.fetch(THIEF, "POTTRUE", "the draught of the true hand")
member.useFromPack(THIEF, "POTTRUE")
local trueBow, trueDagger = both()
betterBy(trueBow, markBow, TRUE_HAND, "with the bow and the true hand", 1)
betterBy(trueDagger, markDagger, TRUE_HAND, "with the dagger and the true hand", 1)

-- The long sword among his weapons' stars, which he has never trained at.
barrel.fetch(THIEF, "POTKNAC", "the draught of the swordsman's knack")
play.check(not standing().weapons:find(LONG_SWORD, 1, true), "his weapons before the knack: " .. standing().weapons)
member.useFromPack(THIEF, "POTKNAC")
play.check(standing().weapons:find(LONG_SWORD .. " ++", 1, true), "his weapons with the knack: " .. standing().weapons)

play.waitFor("a minute after the draughts", function()
    play.frames(LOOK_AGAIN)
    local now = standing()
    return timer:GetCurrentTime() - drunk > AIMED + SECOND and now.thac0 == bow.thac0 and
               not now.weapons:find(LONG_SWORD, 1, true)
end, PATIENCE)
local spentBow, spentDagger = both()
betterBy(spentBow, bow, NONE, "with the bow once the draughts are spent")
betterBy(spentDagger, dagger, NONE, "with the dagger once the draughts are spent")
play.check(not spentDagger.weapons:find(LONG_SWORD, 1, true),
    "his weapons once the knack is spent: " .. spentDagger.weapons)
play.quit()
