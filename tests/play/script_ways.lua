-- What the game's scripts change in the village's folk, as the debug key Control and M lists them, in debug mode. The
-- thief is made to take up his dagger in place of the bow, and then to take up a ranged weapon again, which is the bow
-- with his arrows; the mage loses one of her two ready castings of Spark Darts, and keeps the others; the fisher
-- becomes the party's ally, and then a neutral of no kind at all; the fighter's figure is put into the lightest armour
-- of its kind. A level more for the fighter is the experience that his next level asks, as his record shows. Last the
-- priest is told to turn the undead, and the log says she does. Told to leave for the cellar by its stair's entry in
-- the way that only a session's host carries out, the thief stays in the village.
-- display
-- start: --set "Program Options" "Debug Mode" 1

local debug_keys = require "debug_keys"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, THIEF, PRIEST = 0, 1, 2, 3 -- portrait slots
local TURNING = "Turns undead"
local SECOND_WEAPON = 35 -- the slot of the thief's dagger: the weapons' slots begin at 34
local PATIENCE = 30 -- lists, each some ten frames

-- The line runs as the member in `slot`, and the list of the one named then shows every one of `lines`.
local function shows(slot, name, line, lines)
    if line then C:Eval(line, slot) end
    local listed
    play.waitFor(("the list of %s after %s"):format(name, line or "nothing"), function()
        listed = debug_keys.dump(name, "DEBUG DUMP: CGameSprite")
        for _, wanted in ipairs(lines) do
            if not listed:find(wanted, 1, true) then return false end
        end
        return true
    end, PATIENCE)
end

quest.begin()
shows(THIEF, "thief", nil, {"Weapon1: BOW\n", "Weapon2: DAGGER\n", "Quiver1: ARROW Selected"})
shows(THIEF, "thief", ("SelectWeaponAbility(%d, 0)"):format(SECOND_WEAPON), {"Weapon2: DAGGER Selected"})
shows(THIEF, "thief", "EquipRanged()", {"Quiver1: ARROW Selected", "Weapon2: DAGGER\n"})

shows(MAGE, "mage", nil, {"    SPWI101 2\n", "    SPWI201 1\n"})
shows(MAGE, "mage", "RemoveSpell(2101)", {"    SPWI101 1\n", "    SPWI201 1\n"})

shows(FIGHTER, "fisher", nil, {"EA: 128  General: 1"})
shows(FIGHTER, "fisher", 'ActionOverride("fisher", Ally())', {"EA: 4  General: 1"})
shows(FIGHTER, "fisher", 'ActionOverride("fisher", ChangeAIType([NEUTRAL]))', {"EA: 128  General: 0"})

-- The leader's figure is put into the lightest armour of the kind.
shows(FIGHTER, "fighter", "VEquip(1)", {"Animation: FOLK1G1/"})

-- A level more is the experience that the fighter's next level asks, given as experience is.
local function level() return member.fromRecord(FIGHTER, "Brann", function(record) return record.level end) end
local before = level()
C:Eval("ModifyStat(Myself, LEVEL1, 0, 1)", FIGHTER)
play.waitFor("the fighter's experience for his next level", function() return level().xp == before.nextLvlXp end, 20)

play.check(not log.said(TURNING), "the priest turns the undead before she is told to")
C:Eval("Turn()", PRIEST)
play.waitFor("the priest to turn the undead", function() return log.said(TURNING) end, 300)

-- The thief answers where he is once his actions come to it, after the leaving.
C:Eval('LeaveAreaLUAPanicEntry("CELLAR","CR3STAIR",4)', THIEF)
play.check(play.inArea(THIEF, "HAMLET"), "the thief left the village alone, without a session's host")
play.quit()
