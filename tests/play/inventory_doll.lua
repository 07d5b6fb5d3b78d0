-- The inventory's figure of the member, by the mouse, in the village: the fighter's earth ring, taken up from his pack
-- and let go on his figure, goes onto his finger, into the slot that the figure finds for it. A wristband, which a
-- script gives him, the figure finds no place for, as nobody here has a wrist slot: it stays in hand, and goes back
-- into the pack when the screen closes.
-- display

local display = require "display"
local inventory = require "inventory"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local RING = "EARTHRG"
local IN_THE_PACK = "group10"
local FINGERS = {"ring0", "ring1"}
local PATIENCE = 60 -- frames
local BAND = "SC5BAND"

local function res(slot)
    local item = inventory.itemIn(slot)
    return item and item.res:upper()
end

local function worn()
    for _, finger in ipairs(FINGERS) do
        if res(finger) == RING then return finger end
    end
end

-- The pack's slot that holds an item of that name.
local function inPack(name)
    for place = 0, 15 do
        if res("group" .. place) == name then return "group" .. place end
    end
end

quest.begin()
C:Eval(('CreateItem("%s",1,0,0)'):format(BAND), FIGHTER)
play.choose(FIGHTER)
inventory.open()
play.equal(res(IN_THE_PACK), RING, "what his pack holds")
play.check(not worn(), "he wears the ring before")
local before = inventory.totals()

inventory.click(IN_THE_PACK)
play.check(not res(IN_THE_PACK), "the ring was not taken up")
display.click("inventoryDoll")
local finger = play.waitFor("the ring on his finger", worn, PATIENCE)
play.check(not res(IN_THE_PACK), "the ring is still in his pack")
display.keep("inventory_doll")
inventory.checkTotals(before, inventory.totals(), nil, "the ring went onto the " .. finger)

local band = play.check(inPack(BAND), "the wristband is not in his pack")
inventory.click(band)
play.check(not res(band), "the wristband was not taken up")
display.click("inventoryDoll")
play.frames(10)
for name in pairs(inventory.record().equipment) do
    play.check(res(name) ~= BAND, "the figure put the wristband into " .. name)
end
-- Still in hand as the screen closes, it goes back to where it came from.
inventory.close()
inventory.open()
play.equal(inPack(BAND), band, "the wristband's place after the screen closed")
inventory.close()
play.quit()
