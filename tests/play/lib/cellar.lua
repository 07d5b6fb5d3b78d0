-- The cellar's fight, as the scripts that play it begin it: the party goes down into the inn's cellar, through the
-- door and up to the vermin's hole, where two giant rats and a kobold archer come out.

local log = require "log"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local cellar = {}

local PATIENCE = 1800 -- frames: a walk through the cellar, or a fight of some rounds
local BLOWLESS = 300 -- frames without a blow of the fighter's before he is sent at a rat again
cellar.LAIR = {x = 540, y = 560} -- before the vermin's hole, in the cellar's near room

-- From the village into the cellar and through the door, and all of them up to the hole, where the vermin come out.
function cellar.downToTheLair()
    quest.travel("the cellar")
    game:SelectAll()
    play.openDoor("CELLDOOR")
    game:SelectAll()
    play.clickGround(cellar.LAIR)
    play.waitFor("the vermin", function() return Zorbelin_GetScriptVarInt("CellarVermin") == 1 end, PATIENCE)
end

-- The game continued, and down to the hole. `ready`, if given, is what the party does in the village before it goes.
function cellar.intoTheLair(ready)
    quest.begin()
    if ready then ready() end
    cellar.downToTheLair()
end

-- The name names one rat, which may be the one that fell: the player clicks a rat that he sees standing, about the
-- hole's mouth, where the one that is at the fighter is; only when none is there does he look for `orElse` by its
-- name. The chosen character is sent there.
local RAT = "Giant rat"
local function atAStanding(orElse)
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(2)
    local at = play.whereNear(RAT, cellar.LAIR, 2)
    if at then
        Zorbelin_ClickWorldAt(at.x, at.y)
    else
        play.clickOn(orElse, true)
    end
end

function cellar.atAStandingRat() atAStanding("giantrat") end

-- A rat that stands about the hole, or, once both have fallen, the kobold archer wherever he shoots from.
function cellar.atAStandingFoe() atAStanding("kobold") end

-- The member of that portrait slot is sent by `at` (by default at a rat that stands), and the fight goes on until
-- `said()` holds; a container's panel that a click opened on the way is closed first.
function cellar.sendUntil(what, slot, said, patience, at)
    at = at or cellar.atAStandingRat
    if Zorbelin_GetMenuItemByName("containerClose") then menus.click("containerClose") end
    play.choose(slot)
    at()
    play.waitFor(what, said, patience)
end

-- The rolls to hit in the log by one who goes by that name, each with the number that it gives after "+BONUS:"; a
-- roll that gives none is not counted.
function cellar.rollsBy(name, bonus)
    local rolls = {}
    for line in log.text():gmatch("[^\n]+") do
        local found = line:find(name .. ": Roll:", 1, true) and line:match("%+" .. bonus .. ":(%-?%d+)")
        if found then rolls[#rolls + 1] = tonumber(found) end
    end
    return rolls
end

-- The fighter of that portrait slot, who goes by that name, goes at a rat, and again whenever a while goes by without
-- a blow of his that the log shows with that bonus, till both have fallen. A container's panel that a click opens on
-- the way is closed.
function cellar.fightTheRats(slot, name, bonus)
    local function blows() return #cellar.rollsBy(name, bonus) end
    play.choose(slot)
    cellar.atAStandingRat()
    local waited, before = 0, blows()
    play.waitFor("both rats to fall", function()
        waited = waited + 1
        if Zorbelin_GetMenuItemByName("containerClose") then menus.click("containerClose") end
        if waited % BLOWLESS == 0 then
            if blows() == before then
                play.choose(slot)
                cellar.atAStandingRat()
            end
            before = blows()
        end
        return Zorbelin_GetScriptVarInt("giantrat_Dead_Kaputz") == 2
    end, 4 * PATIENCE)
end

return cellar
