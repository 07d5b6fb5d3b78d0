-- A draught let fall on the cellar's floor, and left there, and a pouch with it. The thief takes the draught from the
-- conjurer's barrel, and a script gives him a pouch; he goes down with the party and puts both down at his feet by the
-- chest, where the inventory's ground shows them. The party goes up and comes straight back down: both still lie
-- there. It goes up again and sleeps four nights in the village, and when it comes back down after more than a day
-- away the floor is bare: what was left lying has gone, the pouch and what it held too.
-- display

local barrel = require "barrel"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local POUCH, A_POUCH = "POUCH", "the pouch"
local DRAUGHT, WHAT = "POTLARK", "the draught of the lark"
local NIGHTS = 4 -- eight hours each: more than a day, which is as long as something lying about is left alone
local BY_THE_CHEST = {x = 760, y = 450} -- where he lets them fall, in the cellar

-- What the thief's inventory shows of the ground at his feet.
local function onTheFloor() return member.onGround(THIEF, DRAUGHT) end

-- Each time down he stands where he let them fall: the party may come down in another order, and he elsewhere.
local function toTheChest()
    C:Eval(("JumpToPoint([%d.%d])"):format(BY_THE_CHEST.x, BY_THE_CHEST.y), THIEF)
    play.frames(10)
end

quest.begin()
barrel.open(THIEF)
barrel.take(DRAUGHT, WHAT)
barrel.close()
C:Eval(('CreateItem("%s", 1, 0, 0)'):format(POUCH), THIEF)
play.frames(10)
quest.travel("the cellar")
toTheChest()
member.dropAtFeet(THIEF, DRAUGHT, WHAT)
inventory.open()
inventory.click(play.check(member.packSlotOf(POUCH), "the pouch in the pack"))
inventory.click("ground1")
play.check(inventory.onGround(POUCH), "the pouch is not on the ground")
inventory.close()

-- A short while away leaves it lying.
quest.travel("the village")
quest.travel("the cellar")
toTheChest()
play.equal(onTheFloor(), "ground0", "where " .. WHAT .. " lies after a short while away")
play.check(member.onGround(THIEF, POUCH), "the pouch is gone after a short while away")

-- More than a day away, and it has gone.
quest.travel("the village")
for _ = 1, NIGHTS do quest.rest() end
quest.travel("the cellar")
toTheChest()
play.equal(onTheFloor(), nil, "where " .. WHAT .. " lies after " .. NIGHTS .. " nights away")
play.equal(member.onGround(THIEF, POUCH), nil, "where the pouch lies after " .. NIGHTS .. " nights away")
play.quit()
