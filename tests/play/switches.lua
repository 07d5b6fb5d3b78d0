-- The draughts that throw a switch on their drinker, from the conjurer's barrel by the inn, drunk by the thief by
-- clicks. Namelessness: his portrait names him Nobody from then on. The chaos shield: his record bears its mark. The
-- idle hand: a click on his thieving button no longer readies a theft, until the busy hand gives it back. The aloof:
-- an order to walk goes unheeded while it lasts, and once its ten seconds are up he walks.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME, NOBODY = 2, "Corvin", "Nobody" -- the portrait slot, and his names
local CHAOS_SHIELD_ICON = "162"
local THIEVING = "Pick Pockets" -- of his action bar's buttons
local BY_THE_BARREL = {x = 540, y = 414} -- where he stands to take from it
local DOWN_THE_STREET = {x = 640, y = 860}
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local UNHEEDED = 150 -- frames: well within the ten seconds, and time for the walk to have taken him away
local ALOOF = 10 * 15 -- its ten seconds, in game ticks
local ORDER_AGAIN = 120 -- frames: a walk down the street from the barrel takes less
local ORDERS = 6 -- of them, with the looks about the street between them: over twice the draught's time

local function take(res, what) barrel.fetch(THIEF, res, what) end
local function drink(res, what) barrel.drink(THIEF, res, what) end

local function portraitName() return (Zorbelin_GetPortraitTooltip(THIEF) or ""):match("^[^\n]*") end

-- Whether a click on his thieving button readies a theft: the pointer then waits for whom to rob, and a right click
-- puts it back.
local function thievingReadies()
    play.choose(THIEF)
    menus.click(play.actionBarButton(THIEVING))
    play.frames(3)
    local readied = game:GetState() ~= 0
    if readied then
        display.send("click 3")
        play.waitFor("the pointer back", function() return game:GetState() == 0 end, 30)
    end
    return readied
end

quest.begin()

-- Namelessness.
play.equal(portraitName(), THIEF_NAME, "the name on the thief's portrait")
drink("POTNONE", "the draught of namelessness")
play.waitFor("the new name on the thief's portrait", function() return portraitName() == NOBODY end, 30)
local name = NOBODY

-- The chaos shield.
drink("POTCHAO", "the draught of the chaos shield")
play.check(member.fromRecord(THIEF, name, function(record) return record.statusEffects[CHAOS_SHIELD_ICON] end),
    "the chaos shield's mark on the thief's record")

-- The idle hand, and the busy one.
play.check(thievingReadies(), "the thieving button readies no theft")
drink("POTIDLE", "the draught of the idle hand")
play.check(not thievingReadies(), "the thieving button readies a theft with idle hands")
display.keep("switches_idle_hand")
drink("POTBUSY", "the draught of the busy hand")
play.check(thievingReadies(), "the thieving button readies no theft with busy hands")

-- The aloof: drunk by hand, for his inventory will not open again while it lasts.
take("POTALOO", "the draught of the aloof")
play.choose(THIEF)
inventory.open()
inventory.examine(play.check(member.packSlotOf("POTALOO"), "the draught of the aloof in the pack"))
display.click("itemUse")
inventory.close()
local drunk = timer:GetCurrentTime()
play.frames(10)
local stood = play.check(play.whereNear(name, BY_THE_BARREL, 2), "the thief by the barrel")
play.choose(THIEF)
play.clickGround(DOWN_THE_STREET)
play.frames(UNHEEDED)
play.whoIsAt(NOWHERE)
play.equal(play.whoIsAt(stood), name, "who stands where the aloof thief was sent off from")
-- Once it is over he heeds the next order.
play.waitFor("the thief to heed an order", function()
    play.choose(THIEF)
    play.clickGround(DOWN_THE_STREET)
    play.frames(ORDER_AGAIN)
    if play.standsNear(name, DOWN_THE_STREET) then return true end
    return false
end, ORDERS)
play.check(timer:GetCurrentTime() - drunk >= ALOOF, "the thief heeded orders before the draught of the aloof ran out")
play.quit()
