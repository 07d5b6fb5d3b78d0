-- A wild surge, by clicks, in the village. The mage takes the draught of wild magic from the conjurer's barrel by the
-- inn and drinks it; then she casts her ember ward at the fighter from the action bar, and the spell surges: the log
-- says so, in the lines of the surge table, one for each roll. The draught's surge is spent on it: her next spell, her
-- darts cast at the fighter too, goes off as any other, and the log tells of no second surge.
-- display
-- start: --set "Game Options" "Effect Text Level" 63

local barrel = require "barrel"
local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, MAGE_NAME = 0, 1, "Isolde" -- portrait slots
local WARD, DARTS = "Ember Ward", "Spark Darts"
local PATIENCE = 600 -- frames: a cast, with its chant
local SURGED = MAGE_NAME .. ": Wild surge:"
-- What the surge table says of a surge, one of these whatever the roll.
local SURGE_LINES = {
    "Sparks of every colour pour from the caster's fingers.",
    "The spell slips its leash and goes where it will.",
    "A cool blue sheen springs up where nobody asked for it.",
    "The air rings with the spell's echo.",
    "The weave holds, this once.",
}

local function chanted(spell) return log.said(MAGE_NAME .. ": Casts " .. spell) end

local function castAtTheFighter(spell) member.castAtPortrait(MAGE, spell, FIGHTER) end

quest.begin()
barrel.open(MAGE)
barrel.take("POTSURG", "the draught of wild magic")
barrel.close()
member.useFromPack(MAGE, "POTSURG")
play.frames(10)
play.equal(log.linesWith(SURGED), 0, "surges before she casts")

castAtTheFighter(WARD)
play.waitFor("the ward to surge", function() return log.linesWith(SURGED) > 0 end, PATIENCE)
-- A surge may roll again, more than once, and each roll has its line.
play.frames(60)
display.keep("wild_surge")
local surges = log.linesWith(SURGED)
local told = 0
for _, line in ipairs(SURGE_LINES) do told = told + log.linesWith(SURGED .. " " .. line) end
play.equal(told, surges, "the surge's lines that come from the table")

castAtTheFighter(DARTS)
play.waitFor("the darts", function() return chanted(DARTS) end, PATIENCE)
play.frames(60)
play.equal(log.linesWith(SURGED), surges, "the surge's lines once the draught's is spent")
play.quit()
