-- The start equipment of a campaign's new character, from tables of their own that this test alone plays with: the
-- fighter of the orchard walk, who is made with no weapon, wakes with each row's item in the place that the row gives
-- it, known and counted as the cell says, and the dagger of the weapon's row ready in his hand; the row of an item that
-- does not exist gives nothing, and the rows that name no place put theirs in his pack.
-- override: 25stweap.2da stweapon.2da
-- display

local chargen_ = require "chargen"
local inventory = require "inventory"
local play = require "play"

local NAME = "Geared"
local ORCHARD = 3 -- what the start screen says of the orchard walk
-- By the fighter's column of the table: the slot, the item and its count.
local PLACED = {
    {"shield0", "SHIELD", 1}, {"helmet0", "HELMET", 1}, {"ring0", "RING", 1}, {"amulet0", "AMULET", 1},
    {"quiver0", "ARROW", 20}, {"weapon0", "DAGGER", 1},
}
local PACKED = {POTION = 3, BALM = 1}

chargen_.campaign("campaignOrchard", ORCHARD)
chargen_.newGame()
chargen_.make("Human", "Fighter", "Neutral good", NAME)
chargen_.accept()
play.choose(0)
inventory.open()

for _, row in ipairs(PLACED) do
    local slot, res, count = row[1], row[2], row[3]
    local item = play.check(inventory.itemIn(slot), "nothing in " .. slot)
    play.equal(item.res:upper(), res, "the item in " .. slot)
    play.equal(math.max(item.count or 0, 1), count, "the count of " .. res)
    play.equal(item.identified, 1, res .. " known")
end

local packed = {}
for name in pairs(inventory.record().equipment) do
    local item = name:find("^group") and inventory.itemIn(name)
    if item then packed[item.res:upper()] = (packed[item.res:upper()] or 0) + math.max(item.count or 0, 1) end
end
for res, count in pairs(PACKED) do play.equal(packed[res] or 0, count, res .. " in the pack") end
play.equal(packed.NOSUCH, nil, "the missing item in the pack")
inventory.close()
play.quit()
