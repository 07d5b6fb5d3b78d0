-- Identifying by the inventory, in the village. The amulet of the fighter's pile of finds wants a sage: his lore is
-- too little, and the item panel's Identify tells him nothing while he has no means to it. Given a scroll of the
-- sage's eye, the same button names the amulet and spends the scroll; the panel then has no Identify.
-- display

local inventory = require "inventory"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0
local AMULET, SCROLL = "AMULET", "IGSAGE"

local function amulet() return inventory.itemIn(play.check(inventory.onGround(AMULET), "no amulet in the pile")) end

-- The amulet's item panel, from the pile's first page, and its Identify button.
local function identifyTheAmulet()
    Zorbelin_OnGroundPage(-100)
    play.frames(2)
    inventory.examine(inventory.onGround(AMULET))
    menus.click("itemIdentify")
    menus.waitForTop("INVENTORY")
    play.frames(5)
end

quest.begin()
play.choose(FIGHTER)
inventory.open()
play.equal(amulet().identified, 0, "the amulet's state at the start")

-- Without a scroll or a spell, nothing.
identifyTheAmulet()
play.equal(amulet().identified, 0, "the amulet's state after Identify with no means to it")
inventory.close()

-- The scroll names it, and is spent.
C:Eval(('GiveItemCreate("%s", Myself, 1, 0, 0)'):format(SCROLL), FIGHTER)
play.waitFor("the scroll", function() return (inventory.totals(FIGHTER)[SCROLL] or 0) == 1 end, 120)
inventory.open()
local before = inventory.totals(FIGHTER)
identifyTheAmulet()
play.equal(amulet().identified, 1, "the amulet's state after the scroll")
inventory.checkTotals(before, inventory.totals(FIGHTER), {[SCROLL] = -1}, "identifying by the scroll")

-- The panel of a known amulet has no Identify: a click there leaves the panel open.
inventory.examine(inventory.onGround(AMULET))
menus.click("itemIdentify")
play.frames(5)
play.equal(Zorbelin_GetCurrentScreenName(), "INVENTORY_ITEM", "the top menu after Identify on a known amulet")
menus.click("itemClose")
menus.waitForTop("INVENTORY")
inventory.close()
play.quit()
