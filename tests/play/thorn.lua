-- The draught of the thorn, by clicks and keys, in the village. The priest drinks it from her pack: her record names
-- the thorn club as her weapon, and the action bar offers it; a minute later it has withered away, and her record
-- names her staff again.
-- display

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PRIEST = 3 -- the portrait slot
local PRIEST_NAME = "Maren"
local CLUB, STAFF = "Thorn club", "Staff"
local MINUTE = 60 * 15 -- game ticks

local function weapon()
    return member.fromRecord(PRIEST, PRIEST_NAME, function(record) return record.weaponName end)
end


quest.begin()
play.equal(weapon(), STAFF, "the priest's weapon")

play.choose(PRIEST)
inventory.open()
inventory.examine(play.check(member.packSlotOf("POTTHRN"), "the draught of the thorn in her pack"))
display.click("itemUse")
inventory.close()
local drunk = play.waitFor("the club in her hand", function()
    if weapon() == CLUB then return timer:GetCurrentTime() end
end, 60)
play.choose(PRIEST)
play.actionBarButton(CLUB)
display.keep("thorn_grown")

play.waitFor("the club to wither", function()
    play.frames(30)
    return weapon() ~= CLUB
end, 3 * MINUTE)
play.check(timer:GetCurrentTime() - drunk > MINUTE - 30, "the club withered early")
play.equal(weapon(), STAFF, "the priest's weapon once the club is gone")
play.quit()
