-- Wasting, as a script of the game's may bring it on, in the village: the priest, worn down to her last hit point,
-- loses the Constitution that lent her some of them, and falls; the thief, unhurt, has his strength drained to nothing
-- and dies of it.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"

local THIEF, PRIEST = 2, 3 -- the portrait slots, for whom the console's line runs
local STR, CON = 36, 41 -- the stats' numbers
local PLAIN_CONSTITUTION = 10 -- lends nobody a hit point
local SETS = 3 -- of the damage's modes: the amount becomes the hit points
local PATIENCE = 300 -- frames

local function hitPoints(slot) return (play.hitPoints(slot)) end

quest.begin()

-- Her Constitution of 13 lends her one hit point a level: taken away, it takes her last.
C:Eval(("Damage(Myself,%d,1)"):format(SETS), PRIEST)
play.waitFor("the priest at her last hit point", function() return hitPoints(PRIEST) == 1 end, PATIENCE)
C:Eval(("SetBaseStat(Myself,%d,%d,0)"):format(CON, PLAIN_CONSTITUTION), PRIEST)
play.waitFor("the priest to fall", function() return hitPoints(PRIEST) <= 0 end, PATIENCE)

-- No ability may fall to nothing and leave its owner alive, however whole he is.
local whole = hitPoints(THIEF)
play.check(whole > 0, "the thief has no hit points to lose")
C:Eval(("SetBaseStat(Myself,%d,0,0)"):format(STR), THIEF)
play.waitFor("the thief to die of his lost strength", function() return hitPoints(THIEF) <= 0 end, PATIENCE)
play.quit()
