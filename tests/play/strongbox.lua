-- The innkeeper's strongbox by the inn's door: chained to the wall, the pointer finds nothing there and a click opens
-- nothing; asked to keep a few things, he lets the chain off and unlocks it, and a click opens it on the draught inside.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local KEEP = "Could you keep a few things for us?"
local KEPT = "The strongbox by the door is yours"
local BYE = "Not tonight."

local function potionSlot()
    for button = 0, 9 do
        local item = _G.containerItem(button)
        if item and item.res and item.res:upper() == "POTION" then return button end
    end
end

-- A click on the strongbox, and the world again a few seconds later if it did not open.
local function tryTheBox()
    play.choose(FIGHTER)
    play.clickOn("Strongbox", true)
    local opened = false
    for _ = 1, 300 do
        play.frames(1)
        if Zorbelin_GetCurrentScreenName() == "WORLD_CONTAINER" then
            opened = true
            break
        end
    end
    return opened
end

quest.begin()

-- Chained, the box is no container to the pointer: the fighter's click walks him to the spot, and nothing opens.
play.check(not tryTheBox(), "the chained strongbox opened")
display.keep("strongbox_chained")

villagers.talk(FIGHTER, "innkeep")
villagers.answer(KEEP)
play.waitFor("the innkeeper's answer", function() return villagers.said(KEPT) end, 300)
display.keep("strongbox_asked")
villagers.leave(BYE)
play.frames(30)

-- Now it opens at a click, and the draught is inside.
play.check(tryTheBox(), "the strongbox did not open once the innkeeper let the chain off")
menus.waitForTop("WORLD_CONTAINER")
local slot = play.waitFor("the draught in the strongbox", potionSlot, 100)
display.keep("strongbox_open")
menus.click("containerSlot" .. slot)
play.frames(10)
play.check(potionSlot() == nil, "the draught is still in the strongbox")
menus.click("containerClose")
play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() ~= "WORLD_CONTAINER" end)

-- Asked again, he says the same, and the box stays open to the party.
villagers.talk(FIGHTER, "innkeep")
villagers.answer(KEEP)
villagers.leave(BYE)
play.check(tryTheBox(), "the strongbox shut again at a second word")
menus.click("containerClose")
play.quit()
