-- The action bar's choosers in the village, by clicks alone: the mage opens her spells, which list what she has
-- memorised, and casts the ember ward from there onto the thief; the thief opens his special abilities and slips away
-- twice, after which there is nothing left to choose, and drinks the draught of his quick slot, which then holds
-- nothing. The fighter, hurt, opens the items he may use and drinks a healing draught from there. The thief, taught
-- thirteen knacks, more than the bar holds, pages through them by the arrows at its ends. Pictures of the choosers
-- before and after, with their counts, are kept.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, THIEF = 0, 1, 2 -- portrait slots
local MAGE_NAME = "Isolde"
local SPELLS, ABILITIES, USE_ITEM = "Cast a Spell", "Special Abilities", "Use an Item"
local MEMORISED = {"Spark Darts", "Kindly Word", "Choking Fog", "Ember Ward", "Ember Burst"}
local WARD, SLIP_AWAY, DRAUGHT, HEALING = "Ember Ward", "Slip Away", "Draught of vanishing", "Healing draught"
local PICK_OBJECT = 2

local function said(text) return (_G.worldMessageBoxText or ""):find(text, 1, true) ~= nil end

local function choose(slot)
    Zorbelin_OnPortraitLClick(slot)
    play.frames(3)
end

-- The bar's button whose tooltip names this, or nil.
local function find(tooltip)
    for slot = 0, 11 do
        local text = _G.actionBarTooltip and _G.actionBarTooltip[slot]
        if text and text:find(tooltip, 1, true) then return "actionBar" .. slot end
    end
end

local function button(tooltip)
    return play.waitFor("the button " .. tooltip, function() return find(tooltip) end)
end

local function open(slot, chooser)
    choose(slot)
    menus.click(button(chooser))
    play.frames(3)
end

quest.begin()

-- Every spell she has memorised is on offer, the darts once for both of their copies.
open(MAGE, SPELLS)
for _, spell in ipairs(MEMORISED) do button(spell) end
display.keep("choosers_spells")
menus.click(button(WARD))
play.frames(3)
play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode for the ward")
Zorbelin_OnPortraitLClick(THIEF)
play.frames(3)
play.waitFor("the ward's chant", function() return said(MAGE_NAME .. "^-: ^0xffbed7d7 " .. WARD) end)
play.frames(120)
-- The spent ward stays on offer, greyed and without a count.
open(MAGE, SPELLS)
button(WARD)
display.keep("choosers_spells_after")

-- Twice between two rests, and then the knack is spent.
for uses = 2, 1, -1 do
    open(THIEF, ABILITIES)
    display.keep("choosers_knack_" .. uses)
    menus.click(button(SLIP_AWAY))
    play.frames(150)
end
choose(THIEF)
menus.click(button(ABILITIES))
play.frames(3)
play.check(not find(SLIP_AWAY), "the knack is on offer after its last use")

-- The draught on the first quick slot goes with one drink, and the slot is empty.
choose(THIEF)
menus.click(button(DRAUGHT))
play.waitFor("the draught to be drunk", function() return not find(DRAUGHT) end, 300)
display.keep("choosers_drunk")

-- Hurt, the fighter opens the items he may use and drinks a healing draught from there: his wounds close.
C:Eval("Damage(Myself,3,10)", FIGHTER)
local hurt = play.waitFor("the fighter's wound", function()
    local now, most = play.hitPoints(FIGHTER)
    return now and now < most and now
end, 60)
open(FIGHTER, USE_ITEM)
menus.click(button(HEALING))
play.waitFor("the fighter's wounds to close", function() return play.hitPoints(FIGHTER) > hurt end, 300)

-- Thirteen knacks are more than the bar's twelve buttons: ten show between the arrows at its ends, which turn the
-- page to the last of them and back.
local KNACKS = {"SPIN101", "SPIN102", "SPIN103", "SPIN104", "SPIN105", "SPIN106", "SPIN150", "SPIN151", "THUNDERB",
    "STEADYB", "SC4KN1", "SC4KN2", "SC4KN3"}
local FIRST, LAST = "Star's Mending", "Count the Stars"
local PAGE_LEFT, PAGE_RIGHT, PAGE = "actionBar0", "actionBar11", 10
local teach = {}
for _, knack in ipairs(KNACKS) do teach[#teach + 1] = ('AddSpecialAbility("%s")'):format(knack) end
teach[#teach + 1] = 'SetGlobal("sc4Taught","GLOBAL",1)'
C:Eval(table.concat(teach, "\n"), THIEF)
play.waitFor("the knacks taught", function() return Zorbelin_GetScriptVarInt("sc4Taught") == 1 end)
local function page()
    local shown = {}
    for slot = 1, PAGE do
        local text = _G.actionBarTooltip and _G.actionBarTooltip[slot]
        if text and text ~= "" then shown[#shown + 1] = text end
    end
    return table.concat(shown, "|")
end
open(THIEF, ABILITIES)
local first = play.waitFor("the first page of knacks", function()
    local shown = page()
    return not find(ABILITIES) and select(2, shown:gsub("|", "")) == PAGE - 1 and shown
end, 60)
play.check(first:find(FIRST, 1, true) and not first:find(LAST, 1, true), "the first page of knacks: " .. first)
menus.click(PAGE_RIGHT)
play.waitFor("the last knacks", function()
    local shown = page()
    return shown:find(LAST, 1, true) and not shown:find(FIRST, 1, true)
end, 60)
display.keep("choosers_second_page")
menus.click(PAGE_LEFT)
play.waitFor("the first page again", function() return page() == first end, 60)
play.quit()
