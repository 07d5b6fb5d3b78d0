-- The garden's gate, which Tobin the gardener keeps locked: the fighter finds it so, Tobin opens it at a word and locks
-- it again at another, and the gate is seen to swing; told of thieves, he sets a snare that bites the fighter once, and
-- gives him a draught for it; asked to stand aside, he jumps out of the way, and the fighter breaks the gate open.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local garden_gate = require "garden_gate"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local LOCKED = "Locked."
local OPEN = "Would you open the gate for us?"
local LOCK = "Lock the gate again, Tobin."
local ASIDE = "Stand aside, we are coming through."
local THIEVES = "They say there are thieves about."
local SNARED = "Ow! A snare!"
local SNARE_BITE = 3
local BITTEN = "Your snare bit me!"
local BYE = "Good day to you."
local IN_THE_GARDEN = {x = 1060, y = 430}

-- The gate's pixels, about the point where the pointer finds it while it is shut, with the view on the well.
local gateSpot, gatePixels, difference = garden_gate.spot, garden_gate.pixels, garden_gate.difference

-- The fighter tries the gate, and the log says that it holds.
local function tryTheGate()
    _G.worldMessageBoxText = ""
    play.choose(FIGHTER)
    play.clickOn("GATE", true)
    play.waitFor("the gate to hold", function() return villagers.said(LOCKED) end, 1800)
end

quest.begin()
tryTheGate()
display.keep("locks_shut")
local at = gateSpot()
local shut = gatePixels(at)

-- Tobin opens it, and it swings open.
villagers.talk(FIGHTER, "gardener")
play.check(villagers.offered(OPEN) and not villagers.offered(LOCK), "the replies are " ..
    table.concat(villagers.replies(), " | "))
villagers.answer(OPEN)
display.keep("locks_opening")
villagers.leave(BYE)
play.waitFor("the gate to swing open", function() return difference(gatePixels(at), shut) > 20 end, 900 / 5)
display.keep("locks_open")
local open = gatePixels(at)

-- At the other word he shuts and locks it, and the gate swings back. The fighter waits in the garden, clear of it,
-- for it does not shut on anybody.
play.choose(FIGHTER)
Zorbelin_LookAtObjectInWorld("gardener")
play.frames(3)
play.clickGround(IN_THE_GARDEN)
play.frames(400)
villagers.talk(FIGHTER, "gardener")
play.check(villagers.offered(LOCK) and not villagers.offered(OPEN), "the replies are " ..
    table.concat(villagers.replies(), " | "))
villagers.leave(LOCK)
play.waitFor("the gate to shut", function() return difference(gatePixels(at), open) > 20 end, 900 / 5)
display.keep("locks_locked")
tryTheGate()

-- Told of thieves, he sets his snare among the beans; the fighter steps on it, it bites him, and only once.
local SNARE = {x = 1090, y = 480}
local function hitPoints() return (play.hitPoints(FIGHTER)) end
local unhurt = hitPoints()
local function stepOnTheSnare()
    play.choose(FIGHTER)
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(3)
    play.clickGround(SNARE)
end
-- Until then it lies idle.
stepOnTheSnare()
play.frames(300)
play.equal(hitPoints(), unhurt, "the fighter's hit points over the idle snare")
play.clickGround(IN_THE_GARDEN)
play.frames(200)
villagers.talk(FIGHTER, "gardener")
villagers.answer(THIEVES)
villagers.leave(BYE)
-- While it waits for its first catch, there is no bite to tell him of.
villagers.talk(FIGHTER, "gardener")
play.waitFor("Tobin's replies", function() return villagers.offered(BYE) end)
play.check(not villagers.offered(BITTEN), "Tobin hears of a bite from his snare before it has sprung")
villagers.leave(BYE)
stepOnTheSnare()
play.waitFor("the snare to bite", function() return villagers.said(SNARED) end, 1800)
play.waitFor("the wound", function() return hitPoints() == unhurt - SNARE_BITE end, 100)
display.keep("locks_snared")
play.clickGround(IN_THE_GARDEN)
play.frames(200)
stepOnTheSnare()
play.frames(300)
play.equal(hitPoints(), unhurt - SNARE_BITE, "the fighter's hit points, over the spent snare again")

-- Told, Tobin gives him a draught of his own for it.
local function draughtInThePack()
    play.choose(FIGHTER)
    inventory.open()
    local slot = member.packSlotOf("POTION")
    inventory.close()
    return slot
end
play.check(not draughtInThePack(), "the fighter has a draught in his pack already")
villagers.talk(FIGHTER, "gardener")
villagers.answer(BITTEN)
villagers.leave(BYE)
play.waitFor("the draught in the fighter's pack", function()
    play.frames(30)
    return draughtInThePack()
end, 10)

-- Asked, he jumps aside, to the garden's far end.
local function whereIsTobin()
    Zorbelin_LookAtObjectInWorld("Well")
    play.frames(3)
    Zorbelin_HoverMouseOverObject("gardener")
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return {x = x, y = y}
end
local before = whereIsTobin()
villagers.talk(FIGHTER, "gardener")
villagers.leave(ASIDE)
play.waitFor("Tobin aside", function()
    local now = whereIsTobin()
    return math.abs(now.x - before.x) + math.abs(now.y - before.y) > 80
end, 300)
display.keep("locks_aside")

-- With Tobin out of the way, the fighter's sword breaks the locked gate open, and it swings.
local BASHED = "The door is bashed open."
local spotShut = gateSpot()
_G.worldMessageBoxText = ""
play.choose(FIGHTER)
menus.click(play.actionBarButton(" : Long sword"))
play.clickOn("GATE", true)
play.waitFor("the gate to break", function() return villagers.said(BASHED) end, 1800)
play.waitFor("the broken gate to swing open", function()
    local spot = gateSpot()
    return spot.x ~= spotShut.x or spot.y ~= spotShut.y
end, 900 / 5)
display.keep("locks_bashed")
play.quit()
