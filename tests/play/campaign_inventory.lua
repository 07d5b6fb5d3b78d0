-- The inventory in the campaign of engine mode 3, by the mouse. The companion, once she has joined, is given a ring,
-- and when it goes onto her finger she has a word about it, one of her two; a second ring draws none, since she has
-- said hers for the game. Her staff, taken from her hand into her pack, leaves her with no weapon, and a click on the
-- empty hand says so.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local inventory = require "inventory"
local play = require "play"

local COMPANION = 1 -- her portrait slot
local BESIDE_HER = {x = 680, y = 600}
local RING, STAFF = "EARTHRG", "STAFF"
-- Of sample/ovk/strings/en_US/mi3.txt.
local RING_WORDS = {"Is this a promise, or only a ring?", "It suits me better than it ever suited its last owner."}
local NO_WEAPON = "There is no weapon to hold."
local PACK_SLOTS = 16
local PATIENCE = 600 -- frames

local function said() return _G.TEXT_inventoryError or "" end

local function res(slot)
    local item = inventory.itemIn(slot)
    return item and item.res:upper()
end

local function inPack(what)
    for place = 0, PACK_SLOTS - 1 do
        if res("group" .. place) == what then return "group" .. place end
    end
end

local function emptyInPack()
    for place = 0, PACK_SLOTS - 1 do
        if not res("group" .. place) then return "group" .. place end
    end
end

local function ringWords()
    for _, words in ipairs(RING_WORDS) do
        if said():find(words, 1, true) then return words end
    end
end

-- A ring from her pack onto a finger.
local function putOn(finger)
    local from = play.waitFor("the ring in her pack", function() return inPack(RING) end, 60)
    inventory.click(from)
    inventory.click(finger)
    play.waitFor("the ring on her " .. finger, function() return res(finger) == RING end, 60)
end

campaign_start.newGame("Giver")
play.frames(20)
play.clickGround(BESIDE_HER)
play.waitFor("the companion to join", function() return game:GetNumCharacters() == 2 end, PATIENCE)

-- From the area's script: her own may take her orders away before she has done them.
local AREA = -1
for _ = 1, 2 do C:Eval(('GiveItemCreate("%s", "ZEZAR", 1, 0, 0)'):format(RING), AREA) end
play.frames(10)
play.choose(COMPANION)
inventory.open()

-- ---- Her words on a ring, once.

putOn("ring0")
play.check(ringWords(), "she said nothing of the ring: " .. said())
display.keep("campaign_inventory_ring")
putOn("ring1")
play.check(not ringWords(), "she spoke of the second ring too: " .. said())

-- ---- No weapon left in her hand.

play.equal(res("weapon0"), STAFF, "what her hand holds")
inventory.click("weapon0")
inventory.click(emptyInPack())
play.waitFor("the staff in her pack", function() return inPack(STAFF) end, 60)
inventory.click("weapon0")
play.waitFor("the word for an empty hand", function() return said():find(NO_WEAPON, 1, true) end, 60)
play.check(not res("weapon0"), "the empty hand took something up")
inventory.close()
play.quit()
