-- A creature that a script brings in where nobody of the party sees it, and the band it is put in, in the village. A
-- kobold is made unseen at the view's edge, far from the fighter; the village's own script takes note once a script
-- has put it in the watch's band, and again once it has been taken out.
-- display

local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local FIGHTER_NAME, KOBOLD = "fighter", "kobold" -- script names
local WATCH = 7 -- the band that the village's script looks for
local FAR = 320 -- screen pixels: further than a creature made beside another stands from it
local PATIENCE = 600 -- frames

local function screenPointOf(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    return Zorbelin_GetMousePosition()
end

local function inWatch() return Zorbelin_GetScriptVarInt("KoboldInWatch") end

quest.begin()

-- ---- Made unseen

play.equal(inWatch(), 0, "a kobold in the watch before any was made")
-- Made a neutral at once, it starts no fight; put in the watch's band, the village's script can tell it is there.
C:Eval(('CreateCreatureUnseen("%s", 0)'):format(KOBOLD), FIGHTER)
C:Eval(('ChangeEnemyAlly("%s", NEUTRAL)'):format(KOBOLD), FIGHTER)
C:Eval(('ChangeTeam("%s", %d)'):format(KOBOLD, WATCH), FIGHTER)
play.waitFor("the kobold in the watch", function() return inWatch() == 1 end, PATIENCE)

Zorbelin_LookAtObjectInWorld(FIGHTER_NAME)
play.frames(2)
local kx, ky = screenPointOf(KOBOLD)
local fx, fy = screenPointOf(FIGHTER_NAME)
play.check(math.abs(kx - fx) + math.abs(ky - fy) > FAR,
    ("the unseen kobold stands at %d,%d, the fighter at %d,%d"):format(kx, ky, fx, fy))

-- ---- Out of the band

C:Eval(('ChangeTeam("%s", 0)'):format(KOBOLD), FIGHTER)
play.waitFor("the kobold out of the watch", function() return inWatch() == 0 end, PATIENCE)
play.quit()
