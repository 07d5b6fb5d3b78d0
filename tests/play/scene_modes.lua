-- The ways a script takes the game out of the player's hands, in the village. A light cut-scene keeps the party's
-- orders from the player while the world goes on, until the script hands them back. A cut-scene that clears its
-- performers first (the ledger's, played here from the console) makes the thief drop the walk he is on at once and
-- read out his line; the scene ends, and he stays where he stopped, far short of where he was going.
-- display

local log = require "log"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF = 0, 2 -- the portrait slots
local NAME = "thief" -- his script name
local FAR = {x = 330, y = 420} -- by the inn, across the square from where the party starts
local PATIENCE = 600 -- frames

-- Where he is on the screen, with the view where it is.
local function onScreen() return play.screenPointOf(NAME) end
local moved = play.apart

-- Whether an order to walk across the square sets him off, with the view on him.
local function walksWhenTold()
    Zorbelin_LookAtObjectInWorld(NAME)
    play.frames(2)
    local start = onScreen()
    play.choose(THIEF)
    play.clickGround(FAR)
    for _ = 1, 30 do
        if moved(start, onScreen()) > 4 then return true end
    end
    return false
end

quest.begin()

-- ---- A light cut-scene

C:Eval("LightCutSceneMode(TRUE)", FIGHTER)
play.frames(10)
play.check(not walksWhenTold(), "the thief walked on the player's order in a light cut-scene")
C:Eval("LightCutSceneMode(FALSE)", FIGHTER)
play.frames(10)
play.check(walksWhenTold(), "the thief did not walk on the player's order once the light cut-scene was over")

-- ---- A cut-scene that clears its performers first

C:Eval('StartCutSceneMode()\nStartCutSceneClearing("LEDGERCS", TRUE)', FIGHTER)
play.waitFor("the cut-scene", function() return Zorbelin_GetInCutsceneMode() end, PATIENCE)
play.waitFor("the end of the cut-scene", function() return not Zorbelin_GetInCutsceneMode() end, PATIENCE)
play.equal(Zorbelin_GetScriptVarInt("LedgerCutScene"), 1, "the cut-scene's end")
-- The view, moved by the scene, settles first.
play.frames(120)
Zorbelin_LookAtObjectInWorld(NAME)
play.frames(2)
local stopped = onScreen()
play.frames(60)
play.equal(moved(stopped, onScreen()), 0, "how far the thief went on after the cut-scene")
play.check(not play.standsNear(NAME, FAR), "the thief walked on across the square")
play.quit()
