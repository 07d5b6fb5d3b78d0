-- The amulet from the river given back out of a pouch, by clicks, in the village. The fighter takes up the pouch and
-- the amulet from the finds at his feet, puts the amulet into the pouch, and goes to Wenna on the shore: though he
-- holds it only in his pouch, she offers to take her amulet back, and takes it from there, so that the pouch holds its
-- draught and nothing more, and she no longer asks for it.
-- display
-- start: --set "Program Options" Tooltips 1

local bags = require "bags"
local display = require "display"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local POUCH, AMULET, DRAUGHT = "POUCH", "AMULET", "POTION"
local BACK = "Have your amulet back."
local THANKS = "Hilde the smith will give me something for it."
local CHAT = "Tell us about the shore."
local BYE = "Good fishing."

quest.begin()
play.choose(FIGHTER)
inventory.open()

local pouch = play.check(member.freePackSlot(), "room in his pack")
bags.move(play.check(inventory.onGround(POUCH), "the pouch at his feet"), pouch, "the pouch")
-- His pack is full now: one of his things goes down in the amulet's place.
local laid
for place = 0, 15 do
    local slot = "group" .. place
    if slot ~= pouch and inventory.itemIn(slot) then
        laid = slot
        break
    end
end
play.check(laid, "nothing of his to lay down")
inventory.click(laid)
play.check(_G.inventoryHolding, "his thing was not taken up")
bags.move(play.check(inventory.onGround(AMULET), "the amulet at his feet"), laid, "the amulet")

bags.open(pouch)
bags.put(AMULET, "the amulet")
bags.close(FIGHTER)
play.check(not member.packSlotOf(AMULET), "the amulet is still in his pack")
inventory.close()

villagers.talk(FIGHTER, "fisher")
villagers.answer(BACK)
play.waitFor("her thanks", function() return villagers.said(THANKS) end)
display.keep("pouch_return_thanks")
villagers.leave(BYE)

inventory.open()
play.choose(FIGHTER)
bags.open(pouch)
play.waitFor("the amulet gone from the pouch", function() return not bags.rowOf("storeItems", AMULET) end)
play.check(bags.rowOf("storeItems", DRAUGHT), "the draught left the pouch")
bags.close(FIGHTER)
inventory.close()

villagers.talk(FIGHTER, "fisher")
play.waitFor("her replies", function() return villagers.offered(BYE) end)
play.check(not villagers.offered(BACK), "she asks for an amulet the party no longer has")
villagers.answer(CHAT) -- and the talk is left from her talk of the shore
villagers.leave(BYE)
play.quit()
