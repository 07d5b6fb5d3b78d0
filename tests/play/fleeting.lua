-- The draughts of the snapping and of the brief gift, from the conjurer's barrel by the inn, drunk by the priest by
-- clicks. She drinks the draught of the thorn from her pack, and her record names the thorn club as her weapon; the
-- snapping takes it away at once, long before its minute, and her record names her staff again. The brief gift puts
-- a throwing knife in her pack.
-- display

local barrel = require "barrel"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"

local PRIEST, PRIEST_NAME = 3, "Maren" -- the portrait slot, and her name
local CLUB, STAFF = "Thorn club", "Staff"
local SECOND = 15 -- game ticks
local GROWN = 60 * SECOND

local function weapon()
    return member.fromRecord(PRIEST, PRIEST_NAME, function(record) return record.weaponName end)
end

local function held(res)
    play.choose(PRIEST)
    inventory.open()
    local units = inventory.totals(PRIEST)[res] or 0
    inventory.close()
    return units
end

quest.begin()
barrel.fetch(PRIEST, "POTSNAP", "the draught of the snapping")
play.equal(weapon(), STAFF, "the priest's weapon")
member.useFromPack(PRIEST, "POTTHRN")
local grown = timer:GetCurrentTime()
play.waitFor("the club in her hand", function() return weapon() == CLUB end, 60)

member.useFromPack(PRIEST, "POTSNAP")
play.waitFor("the club to snap", function() return weapon() ~= CLUB end, 60)
play.check(timer:GetCurrentTime() - grown < GROWN / 2, "the club lasted as long as it would have without the draught")
play.equal(weapon(), STAFF, "the priest's weapon once the club snapped")

local knives = held("KNIFE")
barrel.fetch(PRIEST, "POTBRIF", "the draught of the brief gift")
member.useFromPack(PRIEST, "POTBRIF")
play.waitFor("the knife in her pack", function() return held("KNIFE") == knives + 1 end, 60)
play.quit()
