-- The draught of the thorn, by clicks and keys, in the village. The priest drinks it from her pack: her record names
-- the thorn club as her weapon, and the action bar offers it; a minute later it has withered away, and her record
-- names her staff again.
-- display

local display = require "display"
local inventory = require "inventory"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PRIEST = 3 -- the portrait slot
local PRIEST_NAME = "Maren"
local CLUB, STAFF = "Thorn club", "Staff"
local MINUTE = 60 * 15 -- game ticks

local function record() return characters[currentID] end

local function weapon()
    play.choose(PRIEST)
    display.send("key c")
    menus.waitForTop("CHARACTER")
    play.waitFor("the record of " .. PRIEST_NAME, function() return record() and record().name == PRIEST_NAME end)
    local name = record().weaponName
    menus.click("recordBack")
    play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() ~= "CHARACTER" end)
    return name
end

local function packSlotOf(res)
    for place = 0, 15 do
        local item = inventory.itemIn("group" .. place)
        if item and item.res:upper() == res then return "group" .. place end
    end
end

quest.begin()
play.equal(weapon(), STAFF, "the priest's weapon")

play.choose(PRIEST)
inventory.open()
inventory.examine(play.check(packSlotOf("POTTHRN"), "the draught of the thorn in her pack"))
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
