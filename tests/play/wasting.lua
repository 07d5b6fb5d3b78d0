-- Wasting, as a script of the game's may bring it on, in the village: the priest, worn down to her last hit point,
-- loses the Constitution that lent her some of them, and falls; the thief, unhurt, has his strength drained to nothing
-- and dies of it. The fighter walks off down the street, and the fallen priest, let go from the party by a script,
-- leaves all she carried where she fell, as one laid down beside the protagonist does: back there, he finds her wand.
-- Bidden then to keep his place behind a leader who is nowhere, he stays where he is.
-- display
-- start: --set "Program Options" Tooltips 1

local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF, PRIEST = 0, 2, 3 -- the portrait slots, for whom the console's line runs
local STR, CON = 36, 41 -- the stats' numbers
local PLAIN_CONSTITUTION = 10 -- lends nobody a hit point
local SETS = 3 -- of the damage's modes: the amount becomes the hit points
local PATIENCE = 300 -- frames
local FIGHTER_NAME = "Brann"
local DOWN_THE_STREET = {x = 640, y = 860} -- open ground, well away from the others
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local WHERE_SHE_STOOD = {x = 620, y = 616} -- a little below the fighter at the start
local WAND = "SUMWAND" -- hers, among her quick items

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

-- One who leaves the party while she lies fallen is laid down by the protagonist, wherever he has gone, and drops
-- what she carries first.
play.check(not member.onGround(FIGHTER, WAND), "the fallen priest's wand lies on the ground while she is of the party")
member.framesToWalk(FIGHTER, FIGHTER_NAME, DOWN_THE_STREET, NOWHERE, 1200, 12)
C:Eval("LeaveParty()", PRIEST)
play.waitFor("the priest to leave the party", function() return game:GetNumCharacters() == 3 end, PATIENCE)
member.framesToWalk(FIGHTER, FIGHTER_NAME, WHERE_SHE_STOOD, NOWHERE, 1200, 12)
play.waitFor("her wand where she fell", function() return member.onGround(FIGHTER, WAND) end, 10)

-- Bidden by a script to keep his place behind a leader who is nowhere, he stands where he is.
C:Eval('Formation("nobody",[0.0])', FIGHTER)
play.frames(90)
play.check(play.standsNear(FIGHTER_NAME, WHERE_SHE_STOOD), "the fighter went off after nobody")
play.quit()
