-- The spent wand, of one charge that stays drained. The fighter, given the script TRSPENT and the wand, and wounded,
-- points it at himself: he mends a hit point, and his script is told that the wand is of no more use to him. Told to
-- use it again, he is refused: the log says that its power is drained, his script is told once more, and he mends
-- nothing.
-- display

local log = require "log"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local OVERRIDE = 0 -- the script level that comes first
local WOUND, MENDED = 5, 1
local DRAINED = "Brann: The item's power is drained."
local PATIENCE = 300 -- frames: a use of the wand, and a pass of his script

local function told() return Zorbelin_GetScriptVarInt("TrWandSpent") == 1 end
local function useTheWand() C:Eval('UseItem("TRWAND",Myself)', FIGHTER) end

quest.begin()
C:Eval(('ChangeAIScript("TRSPENT",%d)'):format(OVERRIDE), FIGHTER)
C:Eval('CreateItem("TRWAND",1,0,0)', FIGHTER)
local most = select(2, play.hitPoints(FIGHTER))
C:Eval(("Damage(Myself,1,%d)"):format(WOUND), FIGHTER)
play.waitFor("the fighter wounded", function() return play.hitPoints(FIGHTER) == most - WOUND end, PATIENCE)

useTheWand()
play.waitFor("the fighter mended", function() return play.hitPoints(FIGHTER) == most - WOUND + MENDED end, PATIENCE)
play.waitFor("his script told that the wand is spent", told, PATIENCE)
play.check(not log.said(DRAINED), "the log tells of the wand drained before it was tried again")

C:Eval('SetGlobal("TrWandSpent","GLOBAL",0)', FIGHTER)
play.waitFor("his script's note cleared", function() return not told() end, PATIENCE)
useTheWand()
play.waitFor("the log to tell of the wand drained", function() return log.said(DRAINED) end, PATIENCE)
play.waitFor("his script told again", told, PATIENCE)
play.equal(play.hitPoints(FIGHTER), most - WOUND + MENDED, "his hit points after the refused use")
play.quit()
