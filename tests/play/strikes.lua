-- The strikes of the engine's own shapes in the cellar's fight, by clicks and keys: the mage readies her wand of storms
-- from her pack and points it at one of the vermin, whose lightning leaps on to the nearest of them, and the priest
-- opens her spells and calls a pillar of flame down on one; each time the foe under the pointer looks otherwise, or
-- falls.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Effect Text Level" 63 --set "Game Options" "Show Enemy Health Status" 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local member = require "member"
local quest = require "quest"

local PATIENCE = 1800 -- frames: a fight of some rounds
local STORM_SPENT = 300 -- frames: the pause after each bolt, before the next leaps or the storm ends
local LEAP_LOOKS = 40 -- looks at the vermin while the third bolt may come, each some frames long
local MAGE, PRIEST = 1, 3 -- portrait slots
local LAIR = {x = 540, y = 560} -- before the vermin's hole, in the cellar's near room
local SPELLS, PILLAR, STORMS = "Cast a Spell", "Pillar of Flame", "Wand of storms"
local PRIEST_NAME, MAGE_NAME = "Maren", "Isolde"
local PICK_OBJECT, CURSOR_CAST = 2, 20
local FOES = {"giantrat", "kobold"}
local STORM_WAND, SNAIL_WAND = "STORMWD", "SLOWAND"
local QUICK_SLOT = "personal2" -- the mage's third quick slot

local function said(text) return (_G.worldMessageBoxText or ""):find(text, 1, true) ~= nil end
local choose, button = play.choose, play.actionBarButton

-- How hurt a foe looks under the pointer, once the view has found it and the pointer has rested on it; nil once it
-- has fallen.
local function looks(foe)
    _G.currentCharacterTooltip = ""
    Zorbelin_LookAtObjectInWorld(foe)
    play.frames(2)
    Zorbelin_HoverMouseOverObject(foe)
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):match("\n(.+)$")
end
local function fallen(foe) return Zorbelin_GetScriptVarInt(foe .. "_Dead_Kaputz") end

-- The first of the vermin still standing, and what a strike at it is measured against.
local function beforeStrike()
    return play.waitFor("a foe to look at", function()
        for _, foe in ipairs(FOES) do
            local now = looks(foe)
            if now then return {foe = foe, looks = now, fallen = fallen(foe)} end
        end
    end, PATIENCE / 6)
end
local function struck(before)
    if fallen(before.foe) > before.fallen then return true end
    local now = looks(before.foe)
    return now ~= nil and now ~= before.looks
end

local function hitsByMage() return select(2, (_G.worldMessageBoxText or ""):gsub("Hit by " .. MAGE_NAME .. " for", "")) end
local function standing()
    for _, foe in ipairs(FOES) do
        if looks(foe) then return true end
    end
end

-- Picks the foe with the pointer that waits for a creature.
local function aimAt(foe, what)
    play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode for " .. what)
    play.equal(game:GetIconIndex(), CURSOR_CAST, "the pointer for " .. what)
    play.clickOn(foe, true)
    play.frames(3)
    play.equal(game:GetState(), 0, "the pointer's mode once the foe is picked")
end

quest.begin()
-- The wand of storms lies in the mage's pack: the snail's wand makes room for it in her third quick slot.
member.readyFromPack(MAGE, QUICK_SLOT, STORM_WAND, "the wand of storms", SNAIL_WAND, "the wand of the snail")
quest.travel("the cellar")
game:SelectAll()
play.openDoor("CELLDOOR")
game:SelectAll()
Zorbelin_LookAtObjectInWorld("mage")
play.frames(2)
play.clickGround(LAIR)
play.waitFor("the vermin", function() return Zorbelin_GetScriptVarInt("CellarVermin") == 1 end, PATIENCE)
play.waitFor("the party to be set upon", function() return said("Attack Roll") end, PATIENCE)

-- The wand's lightning: the foe it is pointed at first, then whoever of the vermin is nearest, each bolt from the
-- mage.
local before = beforeStrike()
local mageHits = hitsByMage()
choose(MAGE)
menus.click(button(STORMS))
play.frames(3)
aimAt(before.foe, STORMS)
play.waitFor("the lightning to strike", function() return struck(before) end, PATIENCE / 6)
display.keep("strikes_storm")
-- A bolt leaps on a second after the last one struck, and the log tells each.
play.waitFor("the lightning to leap", function() return hitsByMage() >= mageHits + 2 or not standing() end, PATIENCE / 6)
-- The third bolt, unless no foe is left within a leap of the second; a moment after the last one, the storm is spent.
for _ = 1, LEAP_LOOKS do
    if hitsByMage() >= mageHits + 3 or not standing() then break end
end
play.frames(STORM_SPENT)

-- The pillar, from the priest's spells: it comes down on a foe, follows it for two seconds and burns it.
before = beforeStrike()
choose(PRIEST)
menus.click(button(SPELLS))
play.frames(3)
menus.click(button(PILLAR))
play.frames(3)
aimAt(before.foe, PILLAR)
play.waitFor("the prayer", function() return said(PRIEST_NAME .. "^-: ^0xffbed7d7 " .. PILLAR) end, PATIENCE / 6)
play.waitFor("the pillar to burn", function() return struck(before) end, PATIENCE / 6)
display.keep("strikes_pillar")
play.quit()
