-- Weight, by clicks and keys. The fighter stands on the village's pile of finds. With the anvil in his pack he carries
-- more than his strength allows, and walks at half his pace; without it he walks as before. With the millstone and the
-- anvil together he carries more than half as much again as he may, and an order to walk leaves him where he is.
-- display
-- start: --set "Program Options" Tooltips 1

local inventory = require "inventory"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0
local FIGHTER_NAME = "Brann"
local START = {x = 620, y = 560} -- on the pile
local SOUTH = {x = 620, y = 700}
local PATIENCE = 900 -- frames: a slow walk down the village street

local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local PROBE = 12 -- frames
-- The game weighs what a member carries each round of its rules, and the world stands still under the inventory.
local WEIGHED = 100 -- frames

local function closeAndWeigh()
    inventory.close()
    play.frames(WEIGHED)
end

-- The tooltip of one who is pointed at again shows only once the pointer has been away.
local function standsAt(point)
    play.whoIsAt(NOWHERE)
    return play.whoIsAt(point) == FIGHTER_NAME
end

-- The frames from the order until he stands at the point.
local function walkTo(point)
    play.clickGround(point)
    local frames = 0
    while not standsAt(point) do
        frames = frames + PROBE
        play.check(frames < PATIENCE, "the fighter never got there")
    end
    return frames
end

local function emptyGroundSlot()
    for place = 0, 7 do
        if not inventory.itemIn("ground" .. place) then return "ground" .. place end
    end
end

local function emptyPackSlot()
    for place = 0, 15 do
        if not inventory.itemIn("group" .. place) then return "group" .. place end
    end
end

local function pickUp(res)
    inventory.click(play.check(inventory.onGround(res), res .. " on the ground"))
    inventory.click(emptyPackSlot())
end

local function putDown(res)
    for place = 0, 15 do
        local item = inventory.itemIn("group" .. place)
        if item and item.res:upper() == res then
            inventory.click("group" .. place)
            inventory.click(emptyGroundSlot())
            return
        end
    end
    error(res .. " is not in the pack")
end

quest.begin()
play.choose(FIGHTER)
play.check(standsAt(START), "the fighter stands on the pile")

-- The anvil alone: over his allowance, he walks at half his pace.
inventory.open()
pickUp("ANVIL")
closeAndWeigh()
local slowed = walkTo(SOUTH)
inventory.open()
putDown("ANVIL")
closeAndWeigh()
local free = walkTo(START)
play.check(slowed > free * 3 / 2, ("the burdened walk took %d frames, the free one %d"):format(slowed, free))

-- The millstone, and then the anvil too: more than half as much again as he may carry, and he stays where he is.
inventory.open()
pickUp("MILLSTN")
closeAndWeigh()
walkTo(SOUTH)
inventory.open()
pickUp("ANVIL")
closeAndWeigh()
play.clickGround(START)
play.frames(120)
play.check(standsAt(SOUTH), "the overloaded fighter walked off")
play.quit()
