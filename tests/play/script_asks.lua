-- The fighter is given the script TRPROBE, which asks on every pass what the game's scripts may ask of where he is, of
-- how the game is played and of three strangers whom nobody places, and keeps each answer: 1 for yes, 2 for no. He
-- stands in the village, whose name is not of the series that begins AR30, first in the party's order, with the mage
-- near enough to talk and no fight going on; the clock he sets himself runs out. The second filled place holds the
-- mage, the weakest and his nearest ally are of the party, and no foe is about. He sees the mage, has no dealings with
-- her nor with anyone, has no weapon to shoot or throw, no spell ready, no power to turn the kobold, no hurt, and his
-- whole bar; of his own two counts the first is the greater, and the road's stop at the copse is not forced on the
-- party. Wend, Sir Ulric and Hild are not about to begin with; once they have come, the fallen ranger, the fallen
-- paladin and the one who left the fighter's trade for the mage's are each told for what they are, Wend also when the
-- question is put to himself. A kobold made a foe beside the fighter is the nearest hostile, and the one foe counts as
-- the second nearest and the farthest. The village's own holder is given the script TRAREA, which finds a foe anywhere
-- in the village once the kobold is there. Nightmare mode ticked on the game's options is seen, and again when it is
-- unticked; so is story mode, switched on and off by the option that the sample's panels do not show. The player's
-- options hold the scripts' key that the script asks after; the second start plays with the interface for touch, and
-- another value under that key.
-- display
-- start: --set Script TrProbe 3
-- start: --set "Program Options" "Touch UI" 1 --set Script TrProbe 4

local display = require "display"
local play = require "play"
local quest = require "quest"
local two_nightmare = require "two_nightmare"

local FIGHTER = 0 -- portrait slot
local NOBODY = 5 -- a portrait slot that the party leaves empty: the console's line goes to the area
local OVERRIDE = 0 -- the script level that comes first
local YES, NO = 1, 2
local PATIENCE = 300 -- frames: the script's passes come every second or so
local GAMEPLAY, STORY_MODE = 8, 65
local TOUCH = os.getenv("PLAY_START") == "2"

local function answer(name) return Zorbelin_GetScriptVarInt("Tr" .. name) end

local function waitAnswer(name, expected)
    local word = expected == YES and "yes" or "no"
    play.waitFor(("the script's %s to %s"):format(word, name), function() return answer(name) == expected end, PATIENCE)
end

local function waitAnswers(answers)
    for _, row in ipairs(answers) do waitAnswer(row[1], row[2]) end
end

quest.begin()
C:Eval(('ChangeAIScript("TRPROBE",%d)'):format(OVERRIDE), FIGHTER)
C:Eval(('ChangeAIScript("TRAREA",%d)'):format(OVERRIDE), NOBODY)

if TOUCH then
    waitAnswers({{"Touch", YES}, {"Ini", NO}, {"InVillage", YES}})
    play.quit()
end

waitAnswers({
    {"InVillage", YES}, {"Series30", NO}, {"FirstSlot", YES}, {"MageCanTalk", YES}, {"InCombat", NO},
    {"Nightmare", NO}, {"Story", NO}, {"Ini", YES}, {"Touch", NO},
    {"FallenRanger", NO}, {"FallenPaladin", NO}, {"LeftFighter", NO}, {"LeftMage", NO},
    {"MageSecond", YES}, {"WeakestOurs", YES}, {"AllyNear", YES}, {"FellowNear", YES},
    {"HostileNear", NO}, {"SecondFoe", NO}, {"FarthestFoe", NO}, {"AreaFoe", NO}, {"AreaSeesFoe", NO},
    {"SeesMage", YES}, {"CanShoot", NO}, {"TurnsKobold", NO}, {"NeverMet", YES}, {"DealsWithMage", NO},
    {"Hurt", NO}, {"NoTalk", NO}, {"MoreThanLess", YES}, {"CopseForced", NO},
    {"HasSpells", NO},
    {"ClockRan", YES},
})

for _, stranger in ipairs({"TRRANGER", "TRKNIGHT", "TRDUAL"}) do C:CreateCreature(stranger) end
waitAnswers({{"FallenRanger", YES}, {"FallenPaladin", YES}, {"LeftFighter", YES}, {"WendFallen", YES}})
play.equal(answer("LeftMage"), NO, "the script's answer whether Hild left the mage's trade")

-- A kobold beside the fighter, a foe that does not think: the nearest hostile, and the one foe counts as the second
-- nearest and as the farthest.
C:Eval('CreateCreatureObject("kobold", Player1, 0)', FIGHTER)
C:Eval('DisableAI("kobold", TRUE)', FIGHTER)
C:Eval('ChangeEnemyAlly("kobold", ENEMY)', FIGHTER)
waitAnswers({{"HostileNear", YES}, {"SecondFoe", YES}, {"FarthestFoe", YES}, {"AreaFoe", YES}})
play.equal(answer("TurnsKobold"), NO, "the script's answer whether the fighter could turn the kobold")
play.equal(answer("AreaSeesFoe"), NO, "the area's answer whether it sees a foe from where its holder stands")
C:Eval('Attack("kobold")', FIGHTER)
waitAnswer("InCombat", YES)

two_nightmare.openOptions()
display.click("optionsNightmare")
two_nightmare.closeOptions()
waitAnswer("Nightmare", YES)
two_nightmare.openOptions()
display.click("optionsNightmare")
two_nightmare.closeOptions()
waitAnswer("Nightmare", NO)

Zorbelin_ChangeOption(STORY_MODE, 1, GAMEPLAY)
waitAnswer("Story", YES)
Zorbelin_ChangeOption(STORY_MODE, 0, GAMEPLAY)
waitAnswer("Story", NO)
play.quit()
