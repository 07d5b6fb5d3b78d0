-- The rings drawn about the whole party, in the cellar's fight, by clicks, with the rolls spelt out in the log. In the
-- village the fighter drinks the draught of the ring against beasts and the draught of the ring against men from the
-- conjurer's barrel. At the vermin's hole the two giant rats and the kobold archer come out; the fighter is sent at a
-- rat, and the party fights till both rats fall. Every roll of a rat's in the log is the worse by two for the ring
-- ("+Protections:-2"), every roll of the party's is not, and the archer, a man, picks none of them out: he never
-- shoots.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local barrel = require "barrel"
local cellar = require "cellar"
local display = require "display"
local play = require "play"

local FIGHTER = 0 -- the portrait slot

-- The rolls to hit in the log by one who goes by that name, each with what the ring took off it.
local function rollsBy(name) return cellar.rollsBy(name, "Protections") end

cellar.intoTheLair(function()
    barrel.drink(FIGHTER, "POTCIRC", "the draught of the ring against beasts")
    barrel.drink(FIGHTER, "POTKEEP", "the draught of the ring against men")
end)
display.keep("circles_lair")

-- The fighter goes at a rat, and again whenever a while goes by without a blow of his, till both have fallen.
cellar.fightTheRats(FIGHTER, "Brann", "Protections")
display.keep("circles_rats_fallen")

local bites = rollsBy("Giant rat")
play.check(#bites > 0, "no rat ever bit at the party")
for _, taken in ipairs(bites) do play.equal(taken, -2, "what the ring took off a rat's roll") end
local ours = rollsBy("Brann")
play.check(#ours > 0, "the fighter never struck")
for _, taken in ipairs(ours) do play.equal(taken, 0, "what a ring took off the fighter's roll") end
play.equal(#rollsBy("Kobold archer"), 0, "the archer's shots at the party")
play.quit()
