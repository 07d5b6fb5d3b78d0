-- Raising the fallen, by clicks and keys, in the village. The mage walks down the street alone and lets her ember
-- burst go at her own feet, which fells her, or the priest's pillar of flame does. Once her body has stopped twitching
-- it has left the area, and her portrait is all that is left to pick. The priest opens her spells, picks the raising
-- and then the fallen mage's portrait: the light gathers, and the mage stands up again beside the fighter with the one
-- hit point that a raising gives, and is pointed at and named as any who stands.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE, PRIEST = 1, 3 -- the portrait slots
local MAGE_NAME = "Isolde"
local SPELLS, BURST, PILLAR, RAISE = "Cast a Spell", "Ember Burst", "Pillar of Flame", "Raise the Fallen"
local DOWN_THE_STREET = {x = 640, y = 860} -- open ground, well away from the others
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local AT_HER_FEET = {x = 670, y = 870}
local AT_THE_START = {x = 620, y = 560} -- where the fighter stands
local PICK_OBJECT = 2
local PATIENCE = 1200 -- frames
local PROBE = 12 -- frames

local function hitPoints() return (play.hitPoints(MAGE)) end
local function fallen() return hitPoints() <= 0 end
local function pointedAt(point)
    _G.currentCharacterTooltip = ""
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(6)
    return _G.currentCharacterTooltip or ""
end

-- A spell from the member's book, by its button on the action bar.
local function castFromBook(slot, spell)
    play.choose(slot)
    menus.click(play.actionBarButton(SPELLS))
    play.frames(3)
    menus.click(play.actionBarButton(spell))
    play.frames(3)
end

quest.begin()
member.framesToWalk(MAGE, MAGE_NAME, DOWN_THE_STREET, NOWHERE, PATIENCE, PROBE)

-- Her own burst; should she stand it, the priest's pillar finishes what it began.
castFromBook(MAGE, BURST)
play.clickGround(AT_HER_FEET)
play.waitFor("the burst", function() return fallen() or hitPoints() < 6 end, PATIENCE)
play.frames(60)
if not fallen() then
    castFromBook(PRIEST, PILLAR)
    Zorbelin_OnPortraitLClick(MAGE)
end
play.waitFor("the mage to fall", fallen, PATIENCE)

-- Long after her fall, when the body has stopped twitching and gone.
play.frames(300)
display.keep("raise_fallen")

castFromBook(PRIEST, RAISE)
play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode for the raising")
Zorbelin_OnPortraitLClick(MAGE)
play.frames(3)
play.equal(game:GetState(), 0, "the pointer's mode once the fallen mage is picked")
play.waitFor("the mage to live", function() return not fallen() end, PATIENCE)
play.equal(hitPoints(), 1, "the raised mage's hit points")
play.frames(90)
display.keep("raise_risen")
play.check(play.whereNear(MAGE_NAME, AT_THE_START, 3), "the raised mage stands beside the fighter")
play.quit()
