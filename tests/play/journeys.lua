-- The draughts that carry their drinker elsewhere, from the conjurer's barrel by the inn, drunk by clicks. The thief
-- drinks the cellar road and is gone from the village at once, though nobody is in the cellar for it to be open; he
-- stands in the cellar as soon as the mage goes down there. The fighter, still in the village, drinks the pocket: a
-- short scene takes the whole party, those in the cellar too, into the quiet copse on the east road, and the game goes
-- on there.
-- display

local barrel = require "barrel"
local display = require "display"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, THIEF, PRIEST = 0, 1, 2, 3 -- the portrait slots
local VILLAGE, CELLAR, COPSE = "HAMLET", "CELLAR", "COPSE"
local DOWN_THE_STAIRS = {x = 462, y = 385} -- where the innkeeper sends whoever goes down
local PATIENCE = 600 -- frames: a scene of a second, and the journey after it

local function inArea(slot, area) return play.inArea(slot, area) end

-- Drunk from the pack as the player does it, by its item panel's use button; the drinker is gone, or the game in its
-- scene, before his pack could be looked at again.
local function drink(slot, res)
    play.choose(slot)
    inventory.open()
    inventory.examine(play.check(member.packSlotOf(res), res .. " in the pack"))
    display.click("itemUse")
    inventory.close()
end

quest.begin()
play.check(inArea(THIEF, VILLAGE), "the thief is not in the village to begin with")
barrel.fetch(FIGHTER, "POTPOCK", "the draught of the pocket")

-- Nobody is down in the cellar, and the game keeps no area that nobody is in: the thief is gone from the village at
-- once, and stands in the cellar as soon as the mage goes down there by the innkeeper's way.
barrel.fetch(THIEF, "POTPATH", "the draught of the cellar road")
drink(THIEF, "POTPATH")
play.waitFor("the thief to leave the village", function() return not inArea(THIEF, VILLAGE) end, 10)
C:Eval(('LeaveAreaLUA("%s","",[%d.%d],0)'):format(CELLAR, DOWN_THE_STAIRS.x, DOWN_THE_STAIRS.y), MAGE)
play.waitFor("the mage in the cellar", function() return inArea(MAGE, CELLAR) end, 10)
play.waitFor("the thief in the cellar", function() return inArea(THIEF, CELLAR) end, 10)
play.check(inArea(FIGHTER, VILLAGE), "the fighter left the village with the thief")

drink(FIGHTER, "POTPOCK")
play.waitFor("the scene of the pocket", function() return Zorbelin_GetInCutsceneMode() end, PATIENCE)
play.waitFor("the scene to end", function() return not Zorbelin_GetInCutsceneMode() end, PATIENCE)
for _, slot in ipairs({FIGHTER, MAGE, THIEF, PRIEST}) do
    play.waitFor("portrait " .. slot .. " in the copse", function() return inArea(slot, COPSE) end, 10)
end
play.quit()
