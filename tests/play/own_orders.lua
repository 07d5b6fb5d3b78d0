-- What the game's scripts order the party to do with themselves, in the village. Each order is followed by a mark in a
-- global, which is set only once the orders before it have ended: none of them hangs. The fighter speaks a line and
-- waits for it to end, recoils, faces the elder, has his courage set and his purse emptied, calls for help, rests and
-- rests again without his spells, gives up an attack and a walk on nobody, lays hands on the elder, keeps his sword as
-- his most damaging blade, and takes off his shield, which leaves him easier to hit, and puts it on again. The thief's
-- talk is set to the one he holds when he has left, and the priest is given her class's powers anew and her script
-- back. Made unselectable for a few seconds, the thief does not answer a click on him, and does afterwards. The elder
-- joins the party even as it is, keeps a formation with the fighter, and leaves again. The priest jumps onto the
-- smith's place. A kobold whose talk opens on nothing, and who has no voice to answer by, has nothing to say to the
-- fighter, and sent off by the way down it walks there and is gone. The thief jumps down into the cellar with a flash,
-- and the mage goes down by the cellar's entry at the foot of the stairs; the elder, told to go after the thief, walks
-- to the cellar's door and goes down too. The clock tells the time of day as the hour and the minute.
-- display

local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, THIEF, PRIEST = 0, 1, 2, 3 -- the portrait slots
local ELDER_SLOT = 4 -- after the first saved game's four
local PATIENCE = 900 -- frames
local UNSELECTABLE = 3 -- seconds
local TICKS_PER_SECOND = 15
local NOTHING_TO_SAY = "Has nothing to say to you."
local FIGHTER_NAME = "Brann"
local SHIELD = 1 -- the armour class that the fighter's shield is worth
local SWORD = "Long sword"
local MAGICAL = 0x40 -- an item's flag
local VILLAGE, CELLAR = "HAMLET", "CELLAR"
local CELLAR_STAIRS = "CR3STAIR" -- the cellar's entry in the table of entries
local DOWN_THE_STAIRS = {x = 462, y = 385} -- the point of that entry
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
ordered(FIGHTER, 'Attack("cr3Nobody")\nMoveToObject("cr3Nobody")', "the fighter's orders at nobody")
ordered(FIGHTER, 'LayHands("elder")\nGetItem("sword",Myself)', "the fighter's hands and his sword")
ordered(FIGHTER, ('SetItemFlags("shield",%d,TRUE)\nSetItemFlags("shield",%d,FALSE)'):format(MAGICAL, MAGICAL),
    "the shield's flags")

-- Told to take up his most damaging blade, the fighter keeps his long sword, and his shield beside it.
ordered(FIGHTER, "EquipMostDamagingMelee()", "the fighter's choice of blade")
play.equal(member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.weaponName end), SWORD,
    "the fighter's weapon")

-- The shield taken off leaves its place, and he is easier to hit; put on again, it shields him once more.
local function armorClass() return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.AC.current end) end
local shielded = armorClass()
ordered(FIGHTER, 'EquipItem("shield",TRUE)', "the fighter to take off his shield")
play.equal(armorClass(), shielded + SHIELD, "the fighter's armour class without his shield")
ordered(FIGHTER, 'EquipItem("shield",FALSE)', "the fighter to put on his shield")
play.equal(armorClass(), shielded, "the fighter's armour class with his shield again")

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

-- ---- A jump onto another

local function priestAndSmith()
    Zorbelin_LookAtObjectInWorld("smith")
    play.frames(2)
    return play.screenPointOf("priest"), play.screenPointOf("smith")
end
local priest, smith = priestAndSmith()
play.check(play.apart(priest, smith) > 2 * BESIDE, "the priest stands by the smith already")
ordered(PRIEST, 'JumpToTarget("smith")', "the priest's jump")
priest, smith = priestAndSmith()
play.check(play.apart(priest, smith) < BESIDE, ("the priest at %d,%d, the smith at %d,%d"):format(priest.x, priest.y,
    smith.x, smith.y))

-- ---- One who will not talk

-- The kobold's talk opens on nothing, and it has no voice to answer by: the fighter is told it has nothing to say.
ordered(FIGHTER, 'CreateCreatureObject("kobold",Player1,0)\nChangeEnemyAlly("kobold",NEUTRAL)\n' ..
    'ActionOverride("kobold",SetDialog("CR3MUTE"))', "the kobold")
play.frames(30)
C:Eval('PlayerDialog("kobold")', FIGHTER)
play.waitFor("the kobold's silence", function() return log.said(NOTHING_TO_SAY) end)
play.check(not Zorbelin_IsMenuOnStack("WORLD_DIALOG"), "a conversation opened with the kobold")

-- Sent off by the village's way down, it walks there and is gone.
play.check(play.inArea("kobold", VILLAGE), "the kobold is not in the village")
C:Eval('ActionOverride("kobold",EscapeAreaByObject("Exit"))', 99)
play.waitFor("the kobold to be gone", function() return not play.inArea("kobold", VILLAGE, 30) end, 60)

-- ---- Down into the cellar

-- The thief jumps down in a flash of light, and the mage follows by the cellar's entry at the foot of its stairs.
C:Eval(('JumpToAreaWithEffect("%s","SPGFLSH1",[%d.%d],0)'):format(CELLAR, DOWN_THE_STAIRS.x, DOWN_THE_STAIRS.y),
    THIEF)
play.waitFor("the thief to leave the village", function() return not play.inArea(THIEF, VILLAGE) end, 10)
C:Eval(('LeaveAreaLUAEntry("%s","%s",0,FALSE)'):format(CELLAR, CELLAR_STAIRS), MAGE)
play.waitFor("the mage in the cellar", function() return play.inArea(MAGE, CELLAR) end, 10)
play.waitFor("the thief in the cellar", function() return play.inArea(THIEF, CELLAR) end, 10)

-- The elder, of the village, walks after the thief to the cellar's door and goes down.
C:Eval('ActionOverride("elder",MoveToObject("thief"))', 99)
play.waitFor("the elder in the cellar", function() return play.inArea("elder", CELLAR, 30) end, 60)

-- ---- The clock

local hour, minute, half = timer:GetCurrentClockTime():match("(%d+):(%d%d) ?([AP]M)")
play.check(hour and tonumber(hour) >= 1 and tonumber(hour) <= 12, "the clock's hour: " .. timer:GetCurrentClockTime())
play.check(tonumber(minute) < 60 and half, "the clock's minute: " .. timer:GetCurrentClockTime())
play.check(not log.said("Action Errors"), "the console's orders were understood")
play.quit()
