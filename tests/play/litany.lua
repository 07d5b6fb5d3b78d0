-- The draught of the litany, in the cellar's fight, by clicks, with the rolls spelt out in the log. In the village the
-- fighter drinks it from the conjurer's barrel; at the vermin's hole the giant rats come out, the fighter is sent at
-- a rat, and the party fights till both rats fall. His prayer blesses the party and curses the rats, again and again
-- as long as the fight lasts: every roll of the fighter's in the log, to hit and for harm, is a point the better than
-- he rolls unblessed ("+HitMod:1", "+DamageMod:1"), and a rat's is a point the worse ("+HitMod:-1") from the first
-- prayer that finds it out of its hole to the end of the fight.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local barrel = require "barrel"
local cellar = require "cellar"
local display = require "display"
local play = require "play"

local FIGHTER = 0 -- the portrait slot
local UNBLESSED = 0 -- the fighter's own bonuses with his sword, to hit and for harm
local BLESSED_BY, CURSED_BY = 1, -1

-- The bonuses of the rolls in the log by one who goes by that name, to hit ("HitMod") or for harm ("DamageMod").
local rollsBy = cellar.rollsBy

cellar.intoTheLair(function() barrel.drink(FIGHTER, "POTLITN", "the draught of the litany") end)

cellar.fightTheRats(FIGHTER, "Brann", "HitMod")
display.keep("litany_rats_fallen")

-- The prayer goes out every five seconds, and its curse lasts six: a rat that comes out of its hole between two
-- prayers bites unharmed until the next one finds it, as a player sees it too, and from then on every bite is cursed.
local bites = rollsBy("Giant rat", "HitMod")
play.check(#bites > 0, "no rat ever bit at the party")
local cursedSince = nil
for index, bonus in ipairs(bites) do
    if bonus == CURSED_BY then
        cursedSince = cursedSince or index
    else
        play.check(bonus == 0 and not cursedSince, ("bite %d of %d has the hit bonus %d"):format(index, #bites, bonus))
    end
end
play.check(cursedSince, "no bite was ever cursed")
for _, bonus in ipairs({"HitMod", "DamageMod"}) do
    local ours = rollsBy("Brann", bonus)
    play.check(#ours > 0, "the fighter never rolled with his " .. bonus)
    for _, value in ipairs(ours) do play.equal(value, UNBLESSED + BLESSED_BY, "the blessed fighter's " .. bonus) end
end
play.quit()
