-- The wand of recall, by clicks, in the village. The mage readies it in place of the wand of the snail and uses it:
-- the action bar offers the eight spells of her book, the ember ward among them; she picks the ward and casts it on
-- herself, and the log tells of it, though the ward she has memorized is still there to be cast.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE = 1 -- the portrait slot
local MAGE_NAME = "Isolde"
local WAND, WAND_SLOT = "Wand of recall", "personal2" -- her third quick slot
local WARD, WARD_RES = "Ember Ward", "SPWI202"

local function charges() return member.charges(MAGE, WAND_SLOT, "the wand of recall in the mage's quick slot") end

-- How many wards she may still cast from her memory.
local function memorizedWards() return member.castable(MAGE, MAGE_NAME, "mageSpells", WARD_RES) end

quest.begin()
member.readyFromPack(MAGE, WAND_SLOT, "RECALL", "the wand of recall", "SLOWAND", "the wand of the snail")
local wards, before = memorizedWards(), charges()

play.choose(MAGE)
menus.click(play.actionBarButton(WAND))
-- The list's buttons go by the spells' icons, their tooltips all "Quick Spell": the ward's shield is the fifth, after
-- the three spells of her first level and the fog of her second.
local WARD_BUTTON = "actionBar4"
play.waitFor("the spells of her book", function()
    play.frames(5)
    return _G.actionBarTooltip and (_G.actionBarTooltip[0] or ""):find("Quick Spell", 1, true)
end, 20)
display.keep("recall_offered")
menus.click(WARD_BUTTON)
play.frames(3)
Zorbelin_OnPortraitLClick(MAGE)
play.frames(3)
play.equal(game:GetState(), 0, "the pointer's mode once she is picked")
play.waitFor("the ward", function()
    play.frames(10)
    return log.said(MAGE_NAME .. ": Casts " .. WARD) or log.said(MAGE_NAME .. ":  " .. WARD)
end, 60)
play.equal(memorizedWards(), wards, "the wards she has memorized")
play.check(charges() < before, "the wand's charge is still there")
play.quit()
