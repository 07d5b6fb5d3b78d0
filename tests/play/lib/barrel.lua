-- The conjurer's barrel by the inn's east wall, as the player works it: a click on it walks the chosen member up and
-- opens its panel, a click on one of its slots takes that item into the member's pack, and a click on a slot of the
-- pack leaves the item in the barrel.

local member = require "member"
local menus = require "menus"
local play = require "play"

local barrel = {}

local NAME = "Barrel"
local SHOWN = 6 -- of the barrel's slots, two rows of three
local PATIENCE = 900 -- frames: a walk across the village

local function isOpen() return Zorbelin_GetCurrentScreenName() == "WORLD_CONTAINER" end

-- The member of that portrait slot walks up to the barrel and opens it.
function barrel.open(slot)
    play.choose(slot)
    play.clickOn(NAME, true)
    play.waitFor("the barrel to open", isOpen, PATIENCE)
    menus.waitForTop("WORLD_CONTAINER")
end

function barrel.close()
    menus.click("containerClose")
    play.waitFor("the world", function() return not isOpen() end)
    play.frames(5)
end

-- Whether the barrel holds an item of that resource, whether it shows or not.
function barrel.holds(res)
    for _, row in pairs(_G.loot and _G.loot.containerItems or {}) do
        if row.item and row.item.res and row.item.res:upper() == res then return true end
    end
    return false
end

local function shownSlot(res)
    for button = 0, SHOWN - 1 do
        local item = _G.containerItem(button)
        if item and item.res and item.res:upper() == res then return button end
    end
end

local function inPack(res)
    for _, row in pairs(_G.loot and _G.loot.groupItems or {}) do
        if row.item and row.item.res and row.item.res:upper() == res then return true end
    end
    return false
end

-- Takes the item of that resource, scrolling the barrel's rows down to it as the player does.
function barrel.take(res, what)
    play.check(barrel.holds(res), what .. " is not in the barrel")
    while not shownSlot(res) and worldScreen:ContainerScrollEnabled(-1) do menus.click("containerUp") end
    while not shownSlot(res) do
        play.check(worldScreen:ContainerScrollEnabled(1), what .. " never shows in the barrel")
        menus.click("containerDown")
    end
    menus.click("containerSlot" .. shownSlot(res))
    play.waitFor(what .. " in the pack", function() return inPack(res) end, 30)
    play.check(not barrel.holds(res), what .. " is still in the barrel")
end

-- Leaves the item of that resource from the pack in the barrel, scrolling the pack to it.
function barrel.leave(res, what)
    local function shown()
        for index = 0, 3 do
            local item = _G.packItem(index)
            if item and item.res and item.res:upper() == res then return index end
        end
    end
    while not shown() and worldScreen:GroupScrollEnabled(-1) do menus.click("packUp") end
    while not shown() do
        play.check(worldScreen:GroupScrollEnabled(1), what .. " never shows in the pack")
        menus.click("packDown")
    end
    menus.click("packSlot" .. shown())
    play.waitFor(what .. " in the barrel", function() return barrel.holds(res) end, 30)
end

-- The member of that portrait slot takes that item from the barrel, and the view goes back to the fighter, by whom the
-- party gathers.
function barrel.fetch(slot, res, what)
    barrel.open(slot)
    barrel.take(res, what)
    barrel.close()
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(5)
end

-- As barrel.fetch, and the member drinks or reads it from the pack.
function barrel.drink(slot, res, what)
    barrel.fetch(slot, res, what)
    member.useFromPack(slot, res)
    play.frames(10)
end

return barrel
