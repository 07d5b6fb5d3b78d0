-- The wand of the snail and the ring of free action, by clicks and keys, in the village. The thief puts on the ring
-- from his pack, and the mage points her wand at his portrait: a charge goes, but his portrait has no slow icon and he
-- walks down the street at his pace. With the ring back in his pack, the next charge slows him: the icon shows, and his
-- walk back up takes half as long again as it did.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local inventory = require "inventory"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE, THIEF = 1, 2 -- the portrait slots
local THIEF_NAME = "Corvin"
local WAND = "Wand of the snail"
local WAND_SLOT = "personal2" -- the mage's third quick slot
local RING = "FREERNG"
local SLOW_ICON = "41"

local AT_THE_START = {x = 660, y = 590} -- where the first saved game puts him
local DOWN_THE_STREET = {x = 640, y = 860}
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local PATIENCE = 1200 -- frames: a slowed walk down the village street
local PROBE = 12 -- frames

local function record() return characters[currentID] end

local function thiefIsSlowed()
    play.choose(THIEF)
    display.send("key c")
    menus.waitForTop("CHARACTER")
    play.waitFor("the record of " .. THIEF_NAME, function() return record() and record().name == THIEF_NAME end)
    local slowed = record().statusEffects[SLOW_ICON] ~= nil
    menus.click("recordBack")
    play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() ~= "CHARACTER" end)
    return slowed
end

local function charges()
    play.choose(MAGE)
    inventory.open()
    local wand = play.check(inventory.itemIn(WAND_SLOT), "the wand in the mage's quick slot")
    inventory.close()
    return wand.usages
end

-- The ring from the pack to the left hand, or back.
local function moveRing(from, to)
    play.choose(THIEF)
    inventory.open()
    play.equal(inventory.itemIn(from) and inventory.itemIn(from).res:upper(), RING, "the ring in " .. from)
    inventory.click(from)
    inventory.click(to)
    play.check(inventory.itemIn(to) and not inventoryHolding, "the ring went to " .. to)
    inventory.close()
end

local function pointTheWandAtTheThief()
    local before = charges()
    play.choose(MAGE)
    menus.click(play.actionBarButton(WAND))
    play.frames(3)
    Zorbelin_OnPortraitLClick(THIEF)
    play.frames(3)
    play.equal(game:GetState(), 0, "the pointer's mode once the thief is picked")
    play.waitFor("the charge to go", function()
        play.frames(15)
        return charges() < before
    end, 20)
    play.frames(15)
end

local function standsAt(point)
    play.whoIsAt(NOWHERE)
    return play.whoIsAt(point) == THIEF_NAME
end

local function walkTo(point)
    play.choose(THIEF)
    play.clickGround(point)
    local frames = 0
    while not standsAt(point) do
        frames = frames + PROBE
        play.check(frames < PATIENCE, "the thief never got there")
    end
    return frames
end

quest.begin()
walkTo(AT_THE_START)

moveRing("group1", "ring0")
pointTheWandAtTheThief()
play.check(not thiefIsSlowed(), "the ring of free action let the thief be slowed")
local free = walkTo(DOWN_THE_STREET)

moveRing("ring0", "group1")
pointTheWandAtTheThief()
play.check(thiefIsSlowed(), "the thief is not slowed without the ring")
local slowed = walkTo(AT_THE_START)
display.keep("freedom_slowed")
play.check(slowed * 2 > free * 3, ("the slowed walk took %d frames, the free one %d"):format(slowed, free))
play.quit()
