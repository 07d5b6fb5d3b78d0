-- A script wounds the fighter by a roll of the dice: one die of four sides and one more, so that he loses two to five
-- hit points, as his portrait shows; a second roll takes as much again, within the same bounds.
-- display

local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local TAKES_AWAY = 1 -- the first integer of the script's Damage
-- A roll as the scripts write it: the count of dice, their sides and what is added, in four, eight and four bits.
local ONE_D_FOUR_PLUS_ONE = 0x1000 + 0x040 + 0x1
local LEAST, MOST = 1 + 1, 4 + 1
local PATIENCE = 60 -- frames

local function wound()
    local before = play.hitPoints(FIGHTER)
    C:Eval(("Damage(Myself,%d,%d)"):format(TAKES_AWAY, ONE_D_FOUR_PLUS_ONE), FIGHTER)
    local after = play.waitFor("the fighter wounded", function()
        local now = play.hitPoints(FIGHTER)
        return now < before and now
    end, PATIENCE)
    local lost = before - after
    play.check(lost >= LEAST and lost <= MOST, ("the roll took %d hit points"):format(lost))
end

quest.begin()
wound()
wound()
play.quit()
