-- What the game's scripts order the party to do with themselves, in the village. Each order is followed by a mark in
-- a global, which is set only once the orders before it have ended: none of them hangs. The fighter speaks a line and
-- waits for it to end, swings for show and recoils, faces the elder, has his courage set, his purse emptied, calls for
-- help, rests and rests again without his spells. The thief's talk is set to the one she holds when she has left, and
-- the priest is given her class's powers anew and her script back. Made unselectable for a few seconds, the thief
-- does not answer a click on her, and does afterwards. The elder joins the party even as it is, keeps a formation
-- with the fighter, and leaves again. The clock tells the time of day as the hour and the minute.
-- display

local log = require "log"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, THIEF, PRIEST = 0, 1, 2, 3 -- the portrait slots
local ELDER_SLOT = 4 -- after the first saved game's four
local PATIENCE = 900 -- frames
local UNSELECTABLE = 3 -- seconds
local TICKS_PER_SECOND = 15
local BESIDE = 120 -- screen pixels: four cells and a little more

local step = 0

-- The orders, as a script of the world gives them to that member, and then the mark that they have all ended.
local function ordered(slot, actions, what)
    step = step + 1
    C:Eval(('%s\nSetGlobal("cr3Ordered","GLOBAL",%d)'):format(actions, step), slot)
    play.waitFor(what, function() return Zorbelin_GetScriptVarInt("cr3Ordered") == step end, PATIENCE)
end

quest.begin()

-- ---- The fighter

ordered(FIGHTER, 'PlayVoice("GRUFFA")\nWaitForVoice()', "the fighter's line to end")
ordered(FIGHTER, 'Recoil()', "the fighter's recoil")
ordered(FIGHTER, 'FaceObject("elder")', "the fighter to face the elder")
ordered(FIGHTER, 'MoraleAISet(5)\nMoraleAIInc(2)', "the fighter's courage")
ordered(FIGHTER, 'DestroyOwnGold(0)\nHelp()', "the fighter's purse and his call for help")
ordered(FIGHTER, 'Rest()\nRestNoSpells()', "the fighter's rests")

-- ---- The thief and the priest

ordered(THIEF, 'SetLeavePartyDialogFile()\nDialogInterrupt(FALSE)\nDialogInterrupt(TRUE)', "the thief's talk")
ordered(PRIEST, 'AddNewSpecialAbilities()\nResetAIScript()', "the priest's powers and script")

-- ---- Unselectable for a while

play.choose(FIGHTER)
local fighterCarries = game:GetSelectedMaxEncumbrance()
play.clickOn("thief", true)
play.frames(5)
local thiefCarries = game:GetSelectedMaxEncumbrance()
play.check(thiefCarries ~= fighterCarries, "the thief and the fighter carry alike, and tell the choice apart by nothing")
play.choose(FIGHTER)
ordered(THIEF, ("MakeUnselectable(%d,0)"):format(UNSELECTABLE), "the thief to be made unselectable")
local since = Zorbelin_GetGameTicks()
play.clickOn("thief", true)
play.frames(5)
play.equal(game:GetSelectedMaxEncumbrance(), fighterCarries, "who is chosen after a click on the unselectable thief")
play.waitFor("the thief to answer a click again", function()
    play.clickOn("thief")
    play.frames(5)
    return game:GetSelectedMaxEncumbrance() == thiefCarries
end, UNSELECTABLE * 90)
play.check(Zorbelin_GetGameTicks() - since >= UNSELECTABLE * TICKS_PER_SECOND / 2,
    ("the thief was unselectable for %d ticks only"):format(Zorbelin_GetGameTicks() - since))

-- ---- The elder, in the party for a while

C:Eval('ActionOverride("elder",JoinPartyOverride())', 99)
play.waitFor("the elder in the party", function() return game:GetNumCharacters() == quest.partyAtTheStart + 1 end)
-- Four cells east of the fighter: the elder's place in the formation, which he keeps until he has other orders.
C:Eval('Formation("fighter",[4.0])', ELDER_SLOT)
play.waitFor("the elder beside the fighter", function()
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(2)
    local fighter, elder = play.screenPointOf("fighter"), play.screenPointOf("elder")
    return elder.x > fighter.x and play.apart(fighter, elder) < BESIDE
end)
C:Eval('ActionOverride("elder",LeaveParty())', 99)
play.waitFor("the elder to leave", function() return game:GetNumCharacters() == quest.partyAtTheStart end)

-- ---- The clock

local hour, minute, half = timer:GetCurrentClockTime():match("(%d+):(%d%d) ?([AP]M)")
play.check(hour and tonumber(hour) >= 1 and tonumber(hour) <= 12, "the clock's hour: " .. timer:GetCurrentClockTime())
play.check(tonumber(minute) < 60 and half, "the clock's minute: " .. timer:GetCurrentClockTime())
play.check(not log.said("Action Errors"), "the console's orders were understood")
play.quit()
