-- The draught of the close fight, in the cellar's fight, by clicks, with the rolls spelt out in the log. In the
-- village the fighter takes it from the conjurer's barrel; at the vermin's hole he drinks it, and is sent at a rat
-- till both rats fall. Each of his blows with his sword, as the log spells out its roll, counts the draught's bonus
-- with a weapon in hand: two to hit ("+Melee bonus 2") and three to harm ("+Melee bonus 3"), from his first blow to
-- the last before the draught is spent, and none after it.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local barrel = require "barrel"
local cellar = require "cellar"
local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"

local FIGHTER, FIGHTER_NAME = 0, "Brann" -- the portrait slot
local TO_HIT, HARM = 2, 3

-- The close fight's bonus in each of his rolls in the log, in their order: to hit, the rolls that add his right
-- hand's bonus ("+Right:"), and to harm, those that add his hand's bonus to the damage ("+Hand bonus:").
local function bonusesOf(kind)
    local found = {}
    for line in log.text():gmatch("[^\n]+") do
        if line:find(FIGHTER_NAME .. ": Roll:", 1, true) and line:find(kind, 1, true) then
            found[#found + 1] = tonumber(line:match("%+Melee bonus (%-?%d+)"))
        end
    end
    return found
end

-- The bonus from the first roll on until it is spent, and nothing after.
local function untilSpent(found, bonus, what)
    play.check(#found > 0, "the fighter never rolled " .. what)
    play.equal(found[1], bonus, "the close fight's bonus at his first roll " .. what)
    local spent = false
    for index, value in ipairs(found) do
        local at = "the close fight's bonus at his roll " .. index .. " " .. what
        play.check(value == bonus or value == 0, at .. " is " .. tostring(value))
        if value == 0 then spent = true end
        play.check(not (spent and value == bonus), at .. " came back once spent")
    end
end

cellar.intoTheLair(function() barrel.fetch(FIGHTER, "POTCLOS", "the draught of the close fight") end)
member.useFromPack(FIGHTER, "POTCLOS")
cellar.fightTheRats(FIGHTER, FIGHTER_NAME, "Right")
display.keep("close_fight_rats_fallen")

untilSpent(bonusesOf("+Right:"), TO_HIT, "to hit")
untilSpent(bonusesOf("+Hand bonus:"), HARM, "to harm")
play.quit()
