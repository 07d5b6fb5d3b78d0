-- Scripts that make a creature or a container do away with what it holds, in the village. The thief is handed the
-- conjurer's ring and the cellar's key; a script of his own takes from him every magical thing he carries, the ring
-- with it, but not the key, which the party must never lose. A second takes everything he holds, the key too, and
-- nothing of the others' goes. Last the conjurer's barrel by the inn does away with its own stock, and stands empty.
-- display

local barrel = require "barrel"
local inventory = require "inventory"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF = 0, 2 -- portrait slots
local MAGICAL = 0x40 -- of an item's file flags
local RING, KEY = "RING", "CELLKEY"
local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script
local PATIENCE = 60 -- looks, each a few frames

-- Units of each item that the member of that portrait holds, outside the ground.
local function heldBy(slot)
    play.choose(slot)
    inventory.open()
    local held = {}
    for name, _ in pairs(inventory.record().equipment) do
        local item = inventory.itemIn(name)
        if item and not name:find("^ground") then
            local units = (item.count or 0) > 0 and item.count or 1
            held[item.res:upper()] = (held[item.res:upper()] or 0) + units
        end
    end
    inventory.close()
    return held
end

local function count(held)
    local units = 0
    for _, n in pairs(held) do units = units + n end
    return units
end

local function totals()
    play.choose(FIGHTER)
    inventory.open()
    local now = inventory.totals()
    inventory.close()
    return now
end

quest.begin()

-- ---- The thief's own things
C:Eval('GiveItemCreate("ring", Myself, 1, 0, 0)', THIEF)
C:Eval('GiveItemCreate("cellkey", Myself, 1, 0, 0)', THIEF)
local handed = play.waitFor("the ring and the key in the thief's pack", function()
    local held = heldBy(THIEF)
    return held[RING] and held[KEY] and held
end, PATIENCE)
local partyBefore = totals()

C:Eval(("DestroyOwnItemsWithFlags(%d)"):format(MAGICAL), THIEF)
local plain = play.waitFor("the thief's magical things to go", function()
    local held = heldBy(THIEF)
    return not held[RING] and held
end, PATIENCE)
play.equal(plain[KEY], handed[KEY], "the keys the thief holds once his magical things went")
for res, units in pairs(plain) do
    play.check(units <= (handed[res] or 0), res .. " came to the thief as his magical things went")
end

C:Eval("DestroyOwnItems()", THIEF)
play.waitFor("the thief's pack to empty", function() return count(heldBy(THIEF)) == 0 end, PATIENCE)
local gone = {}
for res, units in pairs(handed) do gone[res] = -units end
inventory.checkTotals(partyBefore, totals(), gone, "the thief's things went")

-- ---- The barrel's stock
barrel.open(FIGHTER)
local stock = _G.loot and _G.loot.containerItems or {}
play.check(next(stock), "the barrel holds nothing to do away with")
barrel.close()
C:Eval('ActionOverride("Barrel", DestroyOwnItems())', AREA_SCRIPT)
play.frames(10)
barrel.open(FIGHTER)
play.frames(10)
local left = 0
for _, row in pairs(_G.loot and _G.loot.containerItems or {}) do
    if row.item and row.item.res and row.item.res ~= "" then left = left + 1 end
end
play.equal(left, 0, "the items left in the barrel once it did away with its stock")
barrel.close()
play.quit()
