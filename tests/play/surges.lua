-- Wild surges picked by the surge key, by clicks and keys, in the village. The mage casts her darts at the fighter,
-- and they go off as any spell, with one of her two copies spent. With the surge keys on, once the key has counted,
-- every cast surges, and its first roll is the number that the key has counted up to. Counted to 49, she casts her
-- last darts: the surge has her rest, and both copies are ready again. Counted round to 24, she casts them again: the
-- surge rolls twice more, and the log has a line for each of the three rolls.
-- display
-- start: --set "Program Options" "Debug Mode" 1 --set "Game Options" "WILD SURGE KEYS" 1 --set "Game Options" "Effect Text Level" 63

local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, MAGE_NAME = 0, 1, "Isolde" -- portrait slots
local DARTS, DARTS_RES = "Spark Darts", "SPWI101"
local DARTS_LEARNT = 2 -- copies of them that she has ready each day
local PATIENCE = 600 -- frames: a cast, with its chant
local SURGED = MAGE_NAME .. ": Wild surge:"
local ROLL_TWICE, REST = 24, 49

local function ready() return member.castable(MAGE, MAGE_NAME, "mageSpells", DARTS_RES) end
local function chanted(spell) return log.said(MAGE_NAME .. ": Casts " .. spell) end

-- The surge key, pressed until the last number it told of is that one.
local function surgeNumber(number)
    local function told()
        local last
        for said in log.text():gmatch("Surge Number (%d+)") do last = tonumber(said) end
        return last
    end
    local presses = 0
    while told() ~= number do
        presses = presses + 1
        play.check(presses <= 102, "the surge key never came to " .. number)
        display.send("key ctrl+h")
        play.frames(2)
    end
end

local function castAtTheFighter(spell) member.castAtPortrait(MAGE, spell, FIGHTER) end

quest.begin()
display.focus()
play.equal(ready(), DARTS_LEARNT, "her darts before she casts")
castAtTheFighter(DARTS)
play.waitFor("the darts", function() return chanted(DARTS) end, PATIENCE)
play.frames(60)
play.equal(log.linesWith(SURGED), 0, "surges before the key is pressed")
play.equal(ready(), DARTS_LEARNT - 1, "her darts once she has cast them")

surgeNumber(REST)
castAtTheFighter(DARTS)
play.waitFor("her last darts to surge", function() return log.linesWith(SURGED) > 0 end, PATIENCE)
play.frames(60)
play.equal(log.linesWith(SURGED), 1, "the surges of her rest")
play.equal(ready(), DARTS_LEARNT, "her darts once the surge has had her rest")

-- Round past the last number, and on to the surge that rolls twice more: another surge of those rolls may roll again
-- and add lines of its own.
surgeNumber(ROLL_TWICE)
castAtTheFighter(DARTS)
play.waitFor("the darts to surge", function() return log.linesWith(SURGED) > 1 end, PATIENCE)
play.frames(60)
display.keep("surges_twice")
local rolled = log.linesWith(SURGED) - 1
play.check(rolled >= 3, "the surge that rolls twice more has " .. rolled .. " lines")
play.quit()
