-- The hollow oak east of the fire, whose region scripts use and call on, in the village. A script puts the fighter
-- before the tree, and the oak's own script counts him in; another makes the oak forget who stands there, and it
-- counts him in again. The fighter uses the oak by a script: being the first of the party, he hears its hollow
-- whisper, and once the talk is over the oak's script counts the use. Then a script has the oak itself talk to him.
-- Last a kobold that a script makes the party's familiar is noticed before the oak as the party is, and once it is no
-- familiar any more it comes and goes unnoticed. And once the oak is tied to the garden's gate, it notices nobody
-- while the gate is shut: the fighter, put before it again, is noticed only when the thief has opened the gate.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER, THIEF = 0, 2 -- the portrait slots
local FIGHTER_NAME = "Brann"
local AREA = 9 -- no portrait slot: the console's actions go to the area's script
local OAK = "AcHollow"
local BEFORE_THE_OAK = "[450.760]" -- the middle of its region, where one stands to use it
local BESIDE_THE_FIGHTER = "[480.760]" -- before the oak too, where the fighter does not stand
local AWAY_FROM_THE_OAK = "[620.560]" -- where the party starts
local BEFORE, AWAY = {x = 450, y = 760}, {x = 620, y = 560} -- the same, as world points
local KOBOLD, GATE = "kobold", "GATE" -- script names
local WHISPER = "Who stands at my roots?"
local STEP_BACK = "Step back from the tree."
local PATIENCE = 300 -- frames
local ORDER_FRAMES = 10 -- for an order to be taken up

local function count(name) return Zorbelin_GetScriptVarInt(name) end
local function entered() return count("acHollowEntered") end
local function whispers()
    local _, times = (_G.worldMessageBoxText or ""):gsub(WHISPER:gsub("%p", "%%%0"), "")
    return times
end
local function fighterStandsAt(point)
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(2)
    return play.standsNear(FIGHTER_NAME, point)
end
local function talking() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end

local function hearsTheOak(what, times)
    play.waitFor(what, function() return talking() and whispers() == times end, PATIENCE)
    play.check(villagers.offered(STEP_BACK), "the oak offers no way out of the talk")
    villagers.leave(STEP_BACK)
end

quest.begin()
play.equal(entered(), 0, "those counted before the oak at the start")

-- ---- Noticed, and forgotten

C:Eval(("JumpToPoint(%s)"):format(BEFORE_THE_OAK), FIGHTER)
play.waitFor("the oak to notice the fighter", function() return entered() == 1 end, PATIENCE)
C:Eval(('SetNoOneOnTrigger("%s")'):format(OAK), AREA)
play.waitFor("the oak to notice the fighter anew", function() return entered() == 2 end, PATIENCE)

-- ---- Used

play.equal(count("acHollowUsed"), 0, "the oak's uses before anyone used it")
C:Eval(('UseRegion("%s")'):format(OAK), FIGHTER)
hearsTheOak("the oak's whisper to the fighter who used it", 1)
play.waitFor("the oak to count its use", function() return count("acHollowUsed") == 1 end, PATIENCE)

-- ---- Called on to talk

C:Eval(('ActionOverride("%s", Dialogue(Player1))'):format(OAK), AREA)
hearsTheOak("the oak's whisper once it is called on to talk", 2)
play.equal(entered(), 2, "the times the oak noticed the fighter, who stood still")

-- ---- A familiar, and no familiar

-- One order at a time: the next one given to it would override it.
local function kobold(action)
    C:Eval(('ActionOverride("%s", %s)'):format(KOBOLD, action), AREA)
    play.frames(ORDER_FRAMES)
end
C:Eval(('CreateCreature("%s", %s, 0)'):format(KOBOLD, AWAY_FROM_THE_OAK), AREA)
play.frames(ORDER_FRAMES)
C:Eval(('ChangeEnemyAlly("%s", NEUTRAL)'):format(KOBOLD), AREA)
kobold("MakeGlobal()")
kobold("FamiliarAdd()")
kobold(("JumpToPoint(%s)"):format(BESIDE_THE_FIGHTER))
play.waitFor("the oak to notice the familiar", function() return count("acHollowOthers") == 1 end, PATIENCE)

kobold("FamiliarRemove()")
kobold(("JumpToPoint(%s)"):format(AWAY_FROM_THE_OAK))
kobold(("JumpToPoint(%s)"):format(BESIDE_THE_FIGHTER))
-- By the time that the oak has noticed the fighter anew, it would have noticed the kobold too.
C:Eval(('SetNoOneOnTrigger("%s")'):format(OAK), AREA)
play.waitFor("the oak to notice the fighter once more", function() return entered() == 3 end, PATIENCE)
play.equal(count("acHollowOthers"), 1, "the times the oak noticed the kobold, twice before it")

-- ---- Behind the garden's gate

C:Eval(("JumpToPoint(%s)"):format(AWAY_FROM_THE_OAK), FIGHTER)
play.waitFor("the fighter away from the oak", function() return fighterStandsAt(AWAY) end, 4)
C:Eval(('AttachTransitionToDoor("%s", "%s")'):format(OAK, GATE), AREA)
C:Eval(("JumpToPoint(%s)"):format(BEFORE_THE_OAK), FIGHTER)
play.waitFor("the fighter before the oak", function() return fighterStandsAt(BEFORE) end, 4)
play.equal(entered(), 3, "the times the oak noticed the fighter while the gate was shut")
C:Eval(('Unlock("%s")'):format(GATE), AREA)
play.frames(ORDER_FRAMES)
play.choose(THIEF)
play.openDoor(GATE)
play.waitFor("the oak to notice the fighter once the gate is open", function() return entered() == 4 end, PATIENCE)
play.quit()
