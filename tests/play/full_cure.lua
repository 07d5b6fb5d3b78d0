-- The viper's venom and the draught of the full cure, by clicks, in the village. The fighter takes both flasks from
-- the conjurer's barrel by the inn and drinks the venom: the hit points under his portrait fall, one every second. He
-- drinks the full cure: it mends him of five, and they fall no more, though the venom had most of its minute still to
-- run.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local SECOND = 15 -- game ticks
local MENDS = 5
local CURED_WATCH = 5 * SECOND -- game ticks without a loss, once cured, where the venom took five
local PATIENCE = 600 -- frames: far more than a second's loss takes to show

local function hitPoints() return (play.hitPoints(FIGHTER)) end
local function now() return timer:GetCurrentTime() end

quest.begin()
barrel.open(FIGHTER)
barrel.take("POTVIPR", "the viper's venom")
barrel.take("EFCURE", "the draught of the full cure")
barrel.close()

member.useFromPack(FIGHTER, "POTVIPR")
local well = hitPoints()
-- Far enough down that the cure's five are not cut off by his most.
play.waitFor("the venom to take seven hit points", function() return hitPoints() <= well - 7 end, 10 * PATIENCE)

-- The venom may take one more while he drinks, but no more once the cure has mended him.
local poisoned = hitPoints()
member.useFromPack(FIGHTER, "EFCURE")
play.waitFor("the cure to mend him", function() return hitPoints() >= poisoned - 1 + MENDS end, PATIENCE)
local cured, at = hitPoints(), now()
play.waitFor("the venom's seconds to go by", function()
    play.frames(5)
    return now() - at >= CURED_WATCH
end, PATIENCE)
play.equal(hitPoints(), cured, "the fighter's hit points once cured")
play.quit()
