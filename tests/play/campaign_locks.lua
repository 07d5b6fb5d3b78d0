-- The knock of opening at the start area's other locks. The garden's gate is shut and locked: the protagonist, no
-- thief, goes up to it at a click, and it stays shut. He casts the knock at it: the lock slips, the gate's outline shows
-- on the ground for a moment and goes out again, and the gate stays shut, as the campaign has it, until a click of his
-- swings it open. The cask by the inn's wall wants the innkeeper's key: the knock at it only says so, over the cask and
-- in the combat log, and the cask stays locked to a click, though the same ring slips the crate beside it. The key lies
-- in the crate; taken from there, it turns the cask's lock, and the cask opens on its coins.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Opener"
local GATE, CASK, BOX = "GATE", "Cask", "Strongbox"
local KEY = "INNKEY"
local BEFORE_THE_GATE = {x = 905, y = 530} -- world points: where one stands to open them
local BEFORE_THE_CASK = {x = 504, y = 430}
local WANTS_ITS_KEY = "Only the innkeeper's key turns this lock."
local PATIENCE = 900 -- frames: a walk there
local AROUND = 50 -- screen pixels to either side of the pointer's place on the object
local OUTLINED = 20 -- pixels of the outline's pure colour, seen
local FLASH = 600 -- frames: the cast, and the round that the outline shows, with room to spare
local SETTLE = 60 -- frames for a click's answer once he stands there

local function isOpen() return Zorbelin_GetCurrentScreenName() == "WORLD_CONTAINER" end

-- He walks up to a container at a click, and its panel opens.
local function openContainer(name)
    play.choose(0)
    play.clickOn(name, true)
    play.waitFor("the " .. name .. " to open", isOpen, PATIENCE)
    menus.waitForTop("WORLD_CONTAINER")
end

local function closeContainer()
    menus.click("containerClose")
    play.waitFor("the world", function() return not isOpen() end)
    play.frames(5)
end

-- The slot of the open container's panel that shows an item of that resource.
local function shownSlot(res)
    for button = 0, 5 do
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

-- Where the pointer rests on the gate, which is elsewhere once its leaf has swung.
local function gateSpot()
    Zorbelin_LookAtObjectInWorld(GATE)
    play.frames(2)
    Zorbelin_HoverMouseOverObject(GATE)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return ("%s %s"):format(x, y)
end

-- A pixel of the magenta that a flashing door is filled with, which neither the ground nor the figures wear.
local function isOutline(red, green, blue) return red > 200 and blue > 200 and green < 60 end

-- How much of the flash shows about the gate, with the view on it and the pointer away.
local function outlineShown()
    Zorbelin_LookAtObjectInWorld(GATE)
    play.frames(2)
    Zorbelin_HoverMouseOverObject(GATE)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    -- The real pointer goes there too before it leaves, or the program sees no move and keeps the gate under it.
    display.send("mousemove %d %d mousemove %d %d", x, y, 900, 120)
    play.frames(3)
    return display.count({x = x - AROUND, y = y - AROUND, width = 2 * AROUND, height = 2 * AROUND}, isOutline)
end

local function knockAt(name) C:Eval(('ReallyForceSpellNamed("SPWI985", "%s", 12)'):format(name), 0) end

campaign_start.newGame(NAME)
play.frames(20)

-- ---- The gate: locked, he walks up, and it stays shut.

local shut = gateSpot()
play.choose(0)
play.clickOn(GATE, true)
play.waitFor(NAME .. " at the gate", function() return play.standsNear(NAME, BEFORE_THE_GATE) end, PATIENCE / 150)
play.frames(SETTLE)
play.equal(gateSpot(), shut, "where the locked gate's leaf is")
local before = outlineShown()
play.check(before < OUTLINED, "the gate is outlined before the knock: " .. before)

-- The knock: the outline shows a moment, and the gate is still shut.
knockAt(GATE)
play.waitFor("the knock to show the gate", function() return outlineShown() >= OUTLINED end, FLASH / 10)
display.keep("campaign_locks")
play.equal(gateSpot(), shut, "where the knocked gate's leaf is")
play.waitFor("the outline to go out", function()
    play.frames(20)
    return outlineShown() < OUTLINED
end, FLASH / 20)
play.equal(gateSpot(), shut, "where the gate's leaf is once the outline is out")

-- Unlocked, it swings open at a click.
play.choose(0)
play.openDoor(GATE, PATIENCE)

-- ---- The cask: no knock stands in for its key.

knockAt(CASK)
play.waitFor("the cask to tell of its key", function()
    play.frames(1)
    return _G.combatLogText():find(WANTS_ITS_KEY, 1, true) ~= nil
end, FLASH)
play.choose(0)
play.clickOn(CASK, true)
play.waitFor(NAME .. " at the cask", function() return play.standsNear(NAME, BEFORE_THE_CASK) end, PATIENCE / 150)
play.frames(SETTLE)
play.check(not isOpen(), "the knock opened the cask, which wants its key")

-- The ring slipped the crate's lock beside it, and the key lies there.
openContainer(BOX)
local keyAt = play.check(shownSlot(KEY), "the innkeeper's key is not in the crate")
menus.click("containerSlot" .. keyAt)
play.waitFor("the key in his pack", function() return inPack(KEY) end, 30)
closeContainer()

-- With it, the cask opens.
openContainer(CASK)
local coins = _G.containerItem(0)
play.equal(coins and coins.res and coins.res:upper(), "MISC07", "what the cask holds")
display.keep("campaign_locks_cask")
closeContainer()
play.quit()
