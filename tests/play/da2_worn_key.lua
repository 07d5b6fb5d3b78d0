-- A key that wears out, with the cellar of this test's own, whose door is locked to it and takes a use of it each time
-- it swings: without the key the thief is told that the lock wants it, and the door stays shut; with it the door
-- opens, the key has one use left, and closing the door takes that one, so that the key is gone. The door, unlocked
-- by then, opens again without it.
-- override: CELLAR.ARE
-- display

local inventory = require "inventory"
local log = require "log"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local DOOR, KEY = "CELLDOOR", "DA2KEY"
local WANTS_KEY = "The lock wants its key."
local PATIENCE = 600 -- frames

local function keys() return inventory.totals()[KEY] or 0 end

-- The uses left on the thief's key, or nil without one. The inventory shows them once anybody's lore has named the
-- key, as it does for a slot that the player looks at.
local function usesLeft()
    play.choose(THIEF)
    inventory.open()
    local left
    for name in pairs(inventory.record().equipment) do
        local item = not name:find("^ground") and inventory.itemIn(name)
        if item and item.res:upper() == KEY then
            Zorbelin_CheckItemIdentify(inventory.slot(name).id)
            play.frames(2)
            left = inventory.itemIn(name).usages
        end
    end
    inventory.close()
    return left
end

quest.begin()
quest.travel("the cellar")
play.choose(THIEF)
play.clickOn(DOOR)
play.waitFor("the lock's word", function() return log.said(WANTS_KEY) end, PATIENCE)

C:Eval(('GiveItemCreate("%s", Myself, 2, 0, 0)'):format(KEY), THIEF)
play.waitFor("the key", function() return keys() == 1 end, 120)
play.equal(usesLeft(), 2, "the key's uses at first")

play.choose(THIEF)
play.openDoor(DOOR)
play.waitFor("a use of the key taken", function() return usesLeft() == 1 end, 120)

play.choose(THIEF)
play.closeDoor(DOOR)
play.waitFor("the key used up", function() return keys() == 0 end, 120)

play.choose(THIEF)
play.openDoor(DOOR)
play.quit()
