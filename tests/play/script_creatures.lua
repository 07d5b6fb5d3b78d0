-- A creature as the game's scripts make and change it, in the village. A kobold is made beside the fighter, a foe
-- whose tooltip tells how hurt it looks; made a neutral, the tooltip names it alone. Switched off it is nowhere to be
-- pointed at, and switched on it stands there again. The party is given the experience that it is worth, once only:
-- asked a second time, the kobold has none left to give.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- portrait slot
local FIGHTER_NAME = "Brann"
local KOBOLD = "kobold"
local BESIDE = 120 -- screen pixels: as far as a creature made beside another stands from it
local PATIENCE = 60 -- looks, each some frames

-- The kobold's tooltip: its name, and how hurt it looks when it is a foe. Nothing when the pointer finds it nowhere.
local function kobold()
    Zorbelin_LookAtObjectInWorld(KOBOLD)
    play.frames(2)
    currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject(KOBOLD)
    play.frames(6)
    local text = currentCharacterTooltip or ""
    return text:match("^[^\n]*"), text:match("\n(.+)$")
end

local function screenPointOf(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    return Zorbelin_GetMousePosition()
end

local function experience() return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.level.xp end) end

quest.begin()

-- ---- Made beside the fighter, a foe

C:Eval(('CreateCreatureObject("%s", Player1, 0)'):format(KOBOLD), FIGHTER)
local name = play.waitFor("the kobold", function() return (kobold()) ~= "" and kobold() end, PATIENCE)
local kx, ky = screenPointOf(KOBOLD)
local fx, fy = screenPointOf(FIGHTER_NAME)
play.check(math.abs(kx - fx) < BESIDE and math.abs(ky - fy) < BESIDE,
    ("the kobold stands at %d,%d, the fighter at %d,%d"):format(kx, ky, fx, fy))
play.check(select(2, kobold()) ~= nil, "the kobold's tooltip tells nothing of its health: it is no foe")

-- ---- A neutral

C:Eval(('ChangeEnemyAlly("%s", NEUTRAL)'):format(KOBOLD), FIGHTER)
play.waitFor("the kobold to be a neutral", function() return select(2, kobold()) == nil end, PATIENCE)
play.equal((kobold()), name, "the neutral kobold's name")

-- ---- Off and on

C:Eval(('Deactivate("%s")'):format(KOBOLD), FIGHTER)
play.waitFor("the kobold to be gone", function() return (kobold()) ~= name end, PATIENCE)
C:Eval(('Activate("%s")'):format(KOBOLD), FIGHTER)
play.waitFor("the kobold to be back", function() return (kobold()) == name end, PATIENCE)

-- ---- What it is worth, once

local before = experience()
C:Eval(('AddExperiencePartyForCreature("%s", TRUE)'):format(KOBOLD), FIGHTER)
local after = play.waitFor("the party's experience for the kobold", function()
    local now = experience()
    return now > before and now
end, PATIENCE)
C:Eval(('AddExperiencePartyForCreature("%s", TRUE)'):format(KOBOLD), FIGHTER)
play.frames(30)
play.equal(experience(), after, "the fighter's experience once the kobold has given its worth")
