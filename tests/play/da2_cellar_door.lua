-- A key that wears out, and a door that talks, with the cellar of this test's own, whose door is locked to the key and
-- takes a use of it each time it swings: tried without the key, the door tells the fighter that the lock wants it and
-- stays shut, and its script has it speak to him under its own name; a script gives it other words, which it says at
-- the next try. With the key the door opens, the key has one use left, and closing the door takes that one, so that
-- the key is gone. The door, unlocked by then, opens again without it. A new key, kept in a pouch, gives the next
-- swing its use from there.
-- override: CELLAR.ARE
-- display

local bags = require "bags"
local inventory = require "inventory"
local log = require "log"
local play = require "play"
local quest = require "quest"
local member = require "member"
local talk = require "talk"

local FIGHTER = 0 -- the portrait slot, and the first of the party
local DOOR, KEY, POUCH = "CELLDOOR", "DA2KEY", "POUCH"
local WANTS_KEY = "The lock wants its key."
local SPEAKER = "Cellar door"
local FIRST_WORDS, OTHER_WORDS = "No key, no cellar.", "You again?"
local BYE = "(Step back from the door.)"
local PATIENCE = 600 -- frames

local function keys() return inventory.totals()[KEY] or 0 end

-- The fighter tries the door without the key, and the door answers him in those words.
local function tryTheDoor(words)
    play.choose(FIGHTER)
    play.clickOn(DOOR)
    play.waitFor("the door's talk", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end, PATIENCE)
    play.waitFor("the door's words", function() return log.said(SPEAKER .. ": ") and log.said(words) end, PATIENCE)
    talk.answer(BYE)
    talk.over()
end

-- The uses left on the fighter's key, or nil without one. The inventory shows them once anybody's lore has named the
-- key, as it does for a slot that the player looks at.
local function usesLeft()
    play.choose(FIGHTER)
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
tryTheDoor(FIRST_WORDS)
play.check(log.said(WANTS_KEY), "the lock's word")
C:Eval(('SetDialogOfObject("DA2DOOR2","%s")'):format(DOOR), FIGHTER)
tryTheDoor(OTHER_WORDS)

C:Eval(('GiveItemCreate("%s", Myself, 2, 0, 0)'):format(KEY), FIGHTER)
play.waitFor("the key", function() return keys() == 1 end, 120)
play.equal(usesLeft(), 2, "the key's uses at first")

play.choose(FIGHTER)
play.openDoor(DOOR)
play.waitFor("a use of the key taken", function() return usesLeft() == 1 end, 120)

play.choose(FIGHTER)
play.closeDoor(DOOR)
play.waitFor("the key used up", function() return keys() == 0 end, 120)

play.choose(FIGHTER)
play.openDoor(DOOR)

-- ---- A key kept in a pouch

-- The uses left on the key in the fighter's pouch, with the pouch opened from his inventory: nil without the key.
local function usesInThePouch(putIn)
    play.choose(FIGHTER)
    inventory.open()
    bags.open(play.check(member.packSlotOf(POUCH), "the pouch in the fighter's pack"))
    if putIn then bags.put(KEY, "the new key") end
    local _, row = bags.rowOf("storeItems", KEY)
    bags.close(FIGHTER)
    inventory.close()
    return row and row.item.usages
end

C:Eval(('GiveItemCreate("%s", Myself, 0, 0, 0)'):format(POUCH), FIGHTER)
C:Eval(('GiveItemCreate("%s", Myself, 2, 0, 0)'):format(KEY), FIGHTER)
play.waitFor("the new key", function() return keys() == 1 end, 120)
play.equal(usesLeft(), 2, "the new key's uses")
play.equal(usesInThePouch(true), 2, "the new key's uses in the pouch")
play.equal(keys(), 0, "the keys carried outside the pouch")

play.choose(FIGHTER)
play.closeDoor(DOOR)
play.waitFor("a use of the pouch's key taken", function() return usesInThePouch() == 1 end, 20)
play.quit()
