-- What the village's own script keeps of the game's switches. A story's script throws the switch of the village's
-- type and takes it back, and the village's script follows it. A scene that its script lets the player break off is
-- broken off by Escape: the scene is over, and the village's script takes note. A kobold made in the village is a foe
-- in it, which the village's script knows until the kobold is gone; the party fights it, and once it is gone the
-- village is quiet again. Tobin is put on the village's watch team and taken
-- off it again, and once a script has marked him as one who was of the party, the village's script knows that too.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local PATIENCE = 300 -- frames
local FIGHT = 900 -- frames: the party's own scripts take on the foe
local QUIET = 1800 -- frames: the fight's song fades, and the village is quiet again

local function global(name) return Zorbelin_GetScriptVarInt(name) end

quest.begin()

-- ---- The switch of the village's type
play.equal(global("VillageSwitched"), 0, "the village's switch at the start")
C:Eval("SetAreaTypeSwitch(TRUE)", FIGHTER)
play.waitFor("the village's switch to be thrown", function() return global("VillageSwitched") == 1 end, PATIENCE)
C:Eval("SetAreaTypeSwitch(FALSE)", FIGHTER)
play.waitFor("the village's switch to be taken back", function() return global("VillageSwitched") == 0 end, PATIENCE)

-- ---- A scene broken off
play.equal(global("SceneBrokenOff"), 0, "the broken scene before any scene")
C:Eval("StartCutSceneMode()\nAllowCutSceneBreak(TRUE)", FIGHTER)
play.waitFor("the scene", function() return Zorbelin_GetInCutsceneMode() end, PATIENCE)
play.frames(10)
play.check(Zorbelin_GetInCutsceneMode(), "the scene ended before the player broke it off")
display.send("key Escape")
play.waitFor("the scene to be broken off", function() return not Zorbelin_GetInCutsceneMode() end, PATIENCE)
play.waitFor("the village's note of the broken scene", function() return global("SceneBrokenOff") == 1 end, PATIENCE)

-- ---- A foe in the village
play.equal(global("FoesInVillage"), 0, "the foes in the village at the start")
play.equal(global("VillageFighting"), 0, "a fight in the village at the start")
C:CreateCreature("KOBOLD")
play.waitFor("the village to know of the kobold", function() return global("FoesInVillage") == 1 end, PATIENCE)
play.waitFor("the fight with the kobold", function() return global("VillageFighting") == 1 end, FIGHT)
C:Eval('ActionOverride("kobold", DestroySelf())', FIGHTER)
play.waitFor("the village to know the kobold gone", function() return global("FoesInVillage") == 0 end, PATIENCE)
play.waitFor("the village quiet again", function() return global("VillageFighting") == 0 end, QUIET)

-- ---- Tobin's team, and his past in the party
play.equal(global("TobinOnWatch"), 0, "Tobin on the watch at the start")
C:Eval('ChangeTeam("gardener", 1)', FIGHTER)
play.waitFor("Tobin on the watch", function() return global("TobinOnWatch") == 1 end, PATIENCE)
C:Eval('ChangeTeam("gardener", 0)', FIGHTER)
play.waitFor("Tobin off the watch", function() return global("TobinOnWatch") == 0 end, PATIENCE)
play.equal(global("TobinWasOneOfUs"), 0, "Tobin one of the party before any script made him so")
C:Eval('ActionOverride("gardener", MarkAsPastMember())', FIGHTER)
play.waitFor("the village to know Tobin was of the party", function() return global("TobinWasOneOfUs") == 1 end,
    PATIENCE)
play.quit()
