-- The thief as the cellar's archer: his arrows split by clicks until his first quiver holds a single one, the log's
-- rolls of his shots and blows, and his being sent at the foes again while the fight goes on.

local cellar = require "cellar"
local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"

local archer = {}

local PATIENCE = 1800 -- frames: a fight of some rounds
local THIEF = 2 -- the portrait slot
archer.NAME = "Corvin"
local ARROWS = "ARROW"
archer.FIRST, archer.SECOND = "quiver0", "quiver1"

local function messages() return _G.worldMessageBoxText or "" end

-- The lines of the log by one who rolled to hit; a shot's has the launcher among its bonuses, a blow's the melee bonus.
function archer.rollsBy(name, kind)
    local n = 0
    for _ in messages():gmatch(name .. "[^\n]*Roll:%d+ %+Luck:%-?%d+[^\n]*" .. kind) do n = n + 1 end
    return n
end
function archer.shots() return archer.rollsBy(archer.NAME, "Launcher") end
function archer.blows() return archer.rollsBy(archer.NAME, "Melee bonus") end

-- The arrows in a slot, with the inventory open.
function archer.arrowsIn(slot)
    local item = inventory.itemIn(slot)
    return item and item.res:upper() == ARROWS and item.count or 0
end

-- The arrows in each of the slots, as his inventory shows them.
function archer.arrows(...)
    play.choose(THIEF)
    inventory.open()
    local counts = {}
    for i, slot in ipairs({...}) do counts[i] = archer.arrowsIn(slot) end
    inventory.close()
    return table.unpack(counts)
end

-- What the inventory marks as in use among his weapons and quivers: the item of each slot so marked, by slot name.
local IN_USE = 3 -- the slot's highlight
function archer.inUse()
    play.choose(THIEF)
    inventory.open()
    local marked = {}
    for _, kind in ipairs({"weapon", "quiver"}) do
        for place = 0, 3 do
            local name = kind .. place
            local slot = inventory.slot(name)
            local item = inventory.itemIn(name)
            if slot and item and slot.highlight == IN_USE then marked[name] = item.res:upper() end
        end
    end
    inventory.close()
    return marked
end

-- Half of the first quiver's arrows at a time, by the item panel's split, into the second, until one is left; with
-- `toPack` the second quiver's then go to room in his pack, whose slot is given back.
function archer.splitDownToOne(toPack)
    local FIRST, SECOND = archer.FIRST, archer.SECOND
    play.choose(THIEF)
    inventory.open()
    local total = archer.arrowsIn(FIRST)
    play.check(total > 1 and archer.arrowsIn(SECOND) == 0, "his arrows are not all in his first quiver")
    while archer.arrowsIn(FIRST) > 1 do
        local before = archer.arrowsIn(FIRST)
        inventory.examine(FIRST)
        display.click("itemSplit")
        play.frames(3)
        inventory.click(FIRST)
        play.check(_G.inventoryHolding, "nothing was taken up from the first quiver")
        inventory.click(SECOND)
        play.check(not _G.inventoryHolding, "the arrows in hand did not go into the second quiver")
        play.check(archer.arrowsIn(FIRST) < before, "the split took none from the first quiver")
    end
    play.equal(archer.arrowsIn(FIRST) + archer.arrowsIn(SECOND), total, "his arrows after the splits")
    local rest = SECOND
    if toPack then
        rest = play.check(member.freePackSlot(), "room in his pack")
        inventory.click(SECOND)
        inventory.click(rest)
        play.equal(archer.arrowsIn(rest), total - 1, "the arrows put in his pack")
    end
    -- The bow's button shoots from the quiver last filled: the lone arrow is taken up and put back.
    inventory.click(FIRST)
    inventory.click(FIRST)
    play.equal(archer.arrowsIn(FIRST), 1, "the arrows in his first quiver once put back")
    inventory.close()
    return rest
end

-- An open pile stops the world's clock, and every arrow with it.
local function shutAnyPile()
    if Zorbelin_GetMenuItemByName("containerClose") then menus.click("containerClose") end
end

local function sendTheThief()
    shutAnyPile()
    play.choose(THIEF)
    cellar.atAStandingFoe()
end

-- Down to the vermin's hole, once set upon, the thief is sent at a foe.
function archer.intoTheFight(ready)
    cellar.intoTheLair(ready)
    play.waitFor("the party to be set upon", function() return archer.rollsBy("Giant rat", "") > 0 end, PATIENCE)
    sendTheThief()
end

-- Gives the condition's first true value, the fight going on as he was sent into it.
function archer.fightingUntil(what, condition)
    return play.waitFor(what, function()
        shutAnyPile()
        return condition()
    end, 2 * PATIENCE)
end

return archer
