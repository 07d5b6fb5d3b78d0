-- A creature as the game's scripts make and change it, in the village. A kobold is made beside the fighter, a foe
-- whose tooltip tells how hurt it looks; made a neutral, the tooltip names it alone. Switched off it is nowhere to be
-- pointed at, and switched on it stands there again. The party is given the experience that it is worth, once only:
-- asked a second time, the kobold has none left to give. Sent away, a kobold is made again in three other ways: out of a
-- portal beside the fighter, a few paces to his east, and at the edge of the view, from where it can walk up to him.
-- Last the village's script orders the fighter to attack that one, and he does.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- portrait slot
local FIGHTER_NAME, FIGHTER_SCRIPT = "Brann", "fighter"
local KOBOLD = "kobold"
-- Pixels, of the screen or of the world: as far as a creature made beside another stands from it, a step or two after
local BESIDE = 160
local RESTING = {x = 512, y = 120} -- a screen point
local OFFSET = 160 -- world pixels east of the fighter
local PATIENCE = 60 -- looks, each some frames
local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script
local SAVED_PLACE = "ScriptCreatureAt"
local SAVING = 300 -- frames for the area's script to save a place

-- The kobold's tooltip: its name, and how hurt it looks when it is a foe. Nothing when the pointer finds it nowhere:
-- the pointer rests high over the ground, away from everyone and from the edges that scroll the view, until it is
-- sent to the kobold.
local function kobold()
    display.send("mousemove %d %d", RESTING.x, RESTING.y)
    play.frames(2)
    Zorbelin_LookAtObjectInWorld(KOBOLD)
    play.frames(2)
    _G.currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject(KOBOLD)
    play.frames(6)
    local text = _G.currentCharacterTooltip or ""
    return text:match("^[^\n]*"), text:match("\n(.+)$")
end

local function screenPointOf(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    return Zorbelin_GetMousePosition()
end

local function experience()
    return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.level.xp end)
end

quest.begin()

-- ---- Made beside the fighter, a foe

C:Eval(('CreateCreatureObject("%s", Player1, 0)'):format(KOBOLD), FIGHTER)
local name = play.waitFor("the kobold", function() return (kobold()) ~= "" and kobold() end, PATIENCE)
local kx, ky = screenPointOf(KOBOLD)
local fx, fy = screenPointOf(FIGHTER_SCRIPT)
play.check(math.abs(kx - fx) < BESIDE and math.abs(ky - fy) < BESIDE,
    ("the kobold stands at %d,%d, the fighter at %d,%d"):format(kx, ky, fx, fy))
play.check(select(2, kobold()) ~= nil, "the kobold's tooltip tells nothing of its health: it is no foe")

-- ---- A neutral

C:Eval(('ChangeEnemyAlly("%s", NEUTRAL)'):format(KOBOLD), FIGHTER)
play.waitFor("the kobold to be a neutral", function() return select(2, kobold()) == nil end, PATIENCE)
play.equal((kobold()), name, "the neutral kobold's name")

-- ---- Off and on

C:Eval(('Deactivate("%s")'):format(KOBOLD), FIGHTER)
play.waitFor("the kobold to be gone", function() return (kobold()) == "" end, PATIENCE)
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

-- ---- Made again: by a portal, at an offset, at the view's edge

local function sendAway()
    C:Eval(('ActionOverride("%s", DestroySelf())'):format(KOBOLD), FIGHTER)
    -- The pointer may still rest where the last look put it, on the fighter, were the kobold gone before the first
    -- look: a pixel aside first, so that the looks move it off him.
    display.send("mousemove %d %d", RESTING.x + 1, RESTING.y)
    play.frames(1)
    play.waitFor("the kobold to go", function() return (kobold()) == "" end, PATIENCE)
end

-- Where one of the world stands, as the area's script saves it: x in the upper half of the variable, y in the lower.
-- The pointer could not tell it of one made at the very edge of the view, just off the screen.
local function worldPointOf(who)
    local function saved() return Zorbelin_GetScriptVarInt(SAVED_PLACE) end
    C:Eval(('SetGlobal("%s","GLOBAL",0)'):format(SAVED_PLACE), AREA_SCRIPT)
    play.waitFor("the saved place to be cleared", function() return saved() == 0 end, SAVING)
    C:Eval(('SaveObjectLocation("GLOBAL","%s","%s")'):format(SAVED_PLACE, who), AREA_SCRIPT)
    local place = play.waitFor("the place of " .. who, function() return saved() ~= 0 and saved() end, SAVING)
    return math.floor(place / 65536), place % 65536
end

-- The kobold's place in the world against the fighter's.
local function fromTheFighter()
    local x, y = worldPointOf(KOBOLD)
    local fx, fy = worldPointOf(FIGHTER_SCRIPT)
    return x - fx, y - fy
end

local function made(line, what)
    sendAway()
    -- Made a neutral at once, it starts no fight that would keep it from going again.
    C:Eval(line:format(KOBOLD) .. ('\nChangeEnemyAlly("%s", NEUTRAL)'):format(KOBOLD), FIGHTER)
    play.waitFor(what, function() return (kobold()) == name end, PATIENCE)
    return fromTheFighter()
end

local dx, dy = made('CreateCreatureObjectByPortal("%s", Player1, 0)', "the kobold out of the portal")
play.check(math.abs(dx) < BESIDE and math.abs(dy) < BESIDE, ("the kobold out of the portal at %d,%d"):format(dx, dy))
dx, dy = made(('CreateCreatureObjectAtOffset("%%s", Player1, [%d.0])'):format(OFFSET), "the kobold to the east")
play.check(dx > OFFSET / 2 and math.abs(dy) < BESIDE, ("the kobold to the east at %d,%d"):format(dx, dy))
dx, dy = made('CreateCreatureObjectAtViewEdge("%s", Player1, 0)', "the kobold at the view's edge")
play.check(math.abs(dx) > BESIDE * 2 or math.abs(dy) > BESIDE * 2,
    ("the kobold at the view's edge at %d,%d"):format(dx, dy))

-- ---- Ordered to attack

-- The village's own script sends the fighter at the kobold from the view's edge, and the log tells of his attack.
local ATTACKS = ("%s: Attacks %s"):format(FIGHTER_NAME, name)
_G.worldMessageBoxText = "" -- what the log told before
play.frames(30)
play.check(not log.said(ATTACKS), "the fighter attacks the neutral kobold unbidden")
C:Eval(('OrderAttack("%s", "%s")'):format(FIGHTER_SCRIPT, KOBOLD), AREA_SCRIPT)
play.waitFor("the fighter's attack", function() return log.said(ATTACKS) end, PATIENCE * 10)
