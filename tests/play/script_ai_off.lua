-- A creature whose thinking a script switches off and on, in the village. The party's own scripts are switched off,
-- so that nobody of them goes for the kobold archer that is made beside the fighter and then turned a foe. While its
-- own thinking is off the kobold stands where it was made, with the fighter at its elbow; switched on, it backs away
-- from him, as its script has it.
-- display

local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local FIGHTER_NAME, KOBOLD = "fighter", "kobold" -- script names
local PARTY = {"Player1", "Player2", "Player3", "Player4"}
local STILL = 4 -- screen pixels: as far as a creature that stands still may seem to move
local AWAY = 40 -- screen pixels: a few steps
local PATIENCE = 1500 -- looks, each some frames
local WHILE_OFF = 3600 -- frames: longer than the kobold, thinking, takes to back away

local function screenPointOf(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return {x = x, y = y}
end

-- Where the kobold stands from the fighter, the view on the fighter.
local function fromTheFighter()
    Zorbelin_LookAtObjectInWorld(FIGHTER_NAME)
    play.frames(2)
    local k, f = screenPointOf(KOBOLD), screenPointOf(FIGHTER_NAME)
    return {x = k.x - f.x, y = k.y - f.y}
end

local function apart(a, b) return math.abs(a.x - b.x) + math.abs(a.y - b.y) end

quest.begin()
for _, member in ipairs(PARTY) do C:Eval(("DisableAI(%s, TRUE)"):format(member), FIGHTER) end
C:Eval(('CreateCreatureObject("%s", Player1, 0)'):format(KOBOLD), FIGHTER)
C:Eval(('ChangeEnemyAlly("%s", NEUTRAL)'):format(KOBOLD), FIGHTER)
C:Eval(('DisableAI("%s", TRUE)'):format(KOBOLD), FIGHTER)
C:Eval(('ChangeEnemyAlly("%s", ENEMY)'):format(KOBOLD), FIGHTER)
play.frames(30)
local made = fromTheFighter()

-- ---- Off

play.frames(WHILE_OFF)
play.check(apart(fromTheFighter(), made) <= STILL, "the kobold moved while its thinking was off")

-- ---- On

C:Eval(('DisableAI("%s", FALSE)'):format(KOBOLD), FIGHTER)
play.waitFor("the kobold backing away", function() return apart(fromTheFighter(), made) > AWAY end, PATIENCE)
play.quit()
