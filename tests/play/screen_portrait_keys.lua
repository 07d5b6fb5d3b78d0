-- The portrait keys on the screens that show no portraits: on the area map and in the journal, the mage's key makes
-- her the one chosen there, and the inventory's key, pressed next, opens her pack and not the fighter's, who was
-- chosen in the world.
-- display

local display = require "display"
local inventory = require "inventory"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local MAGE_KEY, MAGE_NAME, FIGHTER_NAME = "2", "Isolde", "Brann"

local function shown() return inventory.record() and inventory.record().name end

quest.begin()
for _, screen in ipairs({{key = "m", menu = "AREA_MAP"}, {key = "j", menu = "JOURNAL"}}) do
    play.choose(FIGHTER)
    display.send("key " .. screen.key)
    menus.waitForTop(screen.menu)
    display.send("key " .. MAGE_KEY)
    display.send("key i")
    menus.waitForTop("INVENTORY")
    play.waitFor("the mage's pack, from the " .. screen.menu, function() return shown() == MAGE_NAME end, 60)
    inventory.close()
end

-- Without the key the screen keeps the one chosen in the world.
play.choose(FIGHTER)
display.send("key j")
menus.waitForTop("JOURNAL")
display.send("key i")
menus.waitForTop("INVENTORY")
play.waitFor("the fighter's pack", function() return shown() == FIGHTER_NAME end, 60)
inventory.close()
play.quit()
