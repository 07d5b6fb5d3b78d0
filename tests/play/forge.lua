-- Hilde the smith keeps a visitor's arms at her forge, by clicks: asked, she takes the staff out of the mage's hand, and
-- the inventory shows the hand empty; asked again, she offers to give them back instead, and the staff comes back
-- into the mage's pack, out of the smith's, and the forge has nothing of hers left to give.
-- display

local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local MAGE = 1 -- the portrait slot
local KEEP = "Keep my arms at your forge, Hilde, while I am in the village."
local RETURN = "I will have my arms back now."
local STAFF = "STAFF"
local HANDED_OVER = 60 -- frames: the game's messages carry the staff over within a few

local function repliesAre() return "the replies are " .. table.concat(villagers.replies(), " | ") end

-- What the mage holds in her weapon hand, and where her pack holds a staff, as her inventory shows them.
local function mageHolds()
    play.choose(MAGE)
    inventory.open()
    local held = inventory.itemIn("weapon0")
    local packed = member.packSlotOf(STAFF)
    inventory.close()
    return held and held.res:upper(), packed
end

quest.begin()
local held, packed = mageHolds()
play.equal(held, STAFF, "the mage's weapon before the forge")
play.equal(packed, nil, "the staff in the mage's pack before the forge")

villagers.talk(MAGE, "smith")
play.check(villagers.offered(KEEP) and not villagers.offered(RETURN), repliesAre())
villagers.leave(KEEP)
play.frames(HANDED_OVER)
held, packed = mageHolds()
play.equal(held, nil, "the mage's weapon once the smith keeps her arms")
play.equal(packed, nil, "the staff in the mage's pack once the smith keeps her arms")

villagers.talk(MAGE, "smith")
play.check(villagers.offered(RETURN) and not villagers.offered(KEEP), repliesAre())
villagers.leave(RETURN)
play.waitFor("the staff back in the mage's pack", function() return select(2, mageHolds()) ~= nil end, 10)
play.equal((mageHolds()), nil, "the mage's weapon once she has her arms back")

-- The smith's pack is empty again: asked to give back once more, the mage would get nothing, and she is offered the
-- keeping again.
villagers.talk(MAGE, "smith")
play.check(villagers.offered(KEEP) and not villagers.offered(RETURN), repliesAre())
play.quit()
