-- The conjurer's barrel, by clicks, until the thief's pack is full: each draught that he takes goes into his pack
-- while it has room; the next stays in the barrel, and the log says that there is no room for it.
-- display

local barrel = require "barrel"
local log = require "log"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local NO_ROOM = "There is no room for it in the pack."
local SHOWN = 6 -- of the barrel's slots

local function inPack(res)
    for _, row in pairs(_G.loot and _G.loot.groupItems or {}) do
        if row.item and row.item.res and row.item.res:upper() == res then return true end
    end
    return false
end

-- A slot of the barrel's rows in view whose item the thief has none of.
local function newToHim()
    for button = 0, SHOWN - 1 do
        local item = _G.containerItem(button)
        if item and item.res and not inPack(item.res:upper()) then return button, item.res:upper() end
    end
end

quest.begin()
barrel.open(THIEF)
local taken = 0
for _ = 1, 12 do
    local button, res = newToHim()
    if not button then
        play.check(worldScreen:ContainerScrollEnabled(1), "the barrel ran out of things new to him")
        menus.click("containerDown")
    else
        menus.click("containerSlot" .. button)
        play.frames(10)
        if not inPack(res) then
            play.check(barrel.holds(res), res .. " is in neither the pack nor the barrel")
            play.waitFor("the word that the pack is full", function() return log.said(NO_ROOM) end, 60)
            play.check(taken > 0, "the thief's pack was full from the first")
            barrel.close()
            play.quit()
        end
        taken = taken + 1
    end
end
error("the thief's pack never filled")
