-- A draught let fall on the cellar's floor, and left there. The thief takes it from the conjurer's barrel, goes down
-- with the party and puts it down at his feet, where the inventory's ground shows it. The party goes up and comes
-- straight back down: the draught still lies there. It goes up again and sleeps four nights in the village, and when
-- it comes back down after more than a day away the floor is bare: what was left lying has gone.
-- display

local barrel = require "barrel"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local DRAUGHT, WHAT = "POTLARK", "the draught of the lark"
local NIGHTS = 4 -- eight hours each: more than a day, which is as long as something lying about is left alone

-- What the thief's inventory shows of the ground at his feet.
local function onTheFloor() return member.onGround(THIEF, DRAUGHT) end

quest.begin()
barrel.open(THIEF)
barrel.take(DRAUGHT, WHAT)
barrel.close()
quest.travel("the cellar")
member.dropAtFeet(THIEF, DRAUGHT, WHAT)

-- A short while away leaves it lying.
quest.travel("the village")
quest.travel("the cellar")
play.equal(onTheFloor(), "ground0", "where " .. WHAT .. " lies after a short while away")

-- More than a day away, and it has gone.
quest.travel("the village")
for _ = 1, NIGHTS do quest.rest() end
quest.travel("the cellar")
play.equal(onTheFloor(), nil, "where " .. WHAT .. " lies after " .. NIGHTS .. " nights away")
play.quit()
