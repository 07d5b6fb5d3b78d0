-- A mage's memory, wiped and given back, by clicks, in the village. The mage takes the draught of forgetting from the
-- conjurer's barrel by the inn and drinks it: the first of her spells of the third circle, her highest, is no longer
-- ready to cast, as her record's book shows, and those of the lower circles are as they were. Then she takes the
-- draught of recollection and drinks it, and that spell is ready again.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local MAGE, MAGE_NAME = 1, "Isolde" -- the portrait slot
-- The first of her third circle, which she holds once, and two of her lower ones.
local HIGHEST, OTHERS = "SPWI301", {"SPWI101", "SPWI201", "SPWI302"}

-- How many times she may still cast each spell, as her record tells.
local function castable()
    local counts = {[HIGHEST] = member.castable(MAGE, MAGE_NAME, "mageSpells", HIGHEST)}
    for _, res in ipairs(OTHERS) do counts[res] = member.castable(MAGE, MAGE_NAME, "mageSpells", res) end
    return counts
end

local function takeAndDrink(res, what)
    barrel.open(MAGE)
    barrel.take(res, what)
    barrel.close()
    member.useFromPack(MAGE, res)
    play.frames(10)
end

local function expectOthersAsBefore(now, before, with)
    for _, res in ipairs(OTHERS) do play.equal(now[res], before[res], ("her castings of %s %s"):format(res, with)) end
end

quest.begin()
local before = castable()
play.equal(before[HIGHEST], 1, "her castings of " .. HIGHEST .. " before she drinks")

takeAndDrink("POTFORG", "the draught of forgetting")
local forgotten = castable()
play.equal(forgotten[HIGHEST], 0, "her castings of " .. HIGHEST .. " once she has forgotten it")
expectOthersAsBefore(forgotten, before, "once she has forgotten")
display.keep("forgetting_forgotten")

takeAndDrink("POTRECL", "the draught of recollection")
local recalled = castable()
play.equal(recalled[HIGHEST], 1, "her castings of " .. HIGHEST .. " once she has recollected it")
expectOthersAsBefore(recalled, before, "once she has recollected")
play.quit()
