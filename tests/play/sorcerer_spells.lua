-- A sorcerer's spells, spent and regained by clicks and keys. A new game's sorcerer holds every spell he knows in every
-- slot of its level: a cast of one, his ember ward on himself from the action bar's spell list, spends a slot of the
-- whole second level, so that each spell of it has one cast fewer on his record, and the other levels keep theirs. The
-- draught of recollection, which a script gives him and has him drink, brings the whole level back at once. Spent
-- again by a second ward, a night's rest fills the level again.
-- display
-- start: --set "Game Options" "Effect Text Level" 63

local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local chargen_ = require "chargen"

local NAME = "Osric"
local WARD = "Ember Ward"
local WARD_LEVEL = 2
local PATIENCE = 600 -- frames: a cast and its casting time

-- What the record shows of each spell level: the casts left, and each spell's ready copies, by name.
local function castsLeft(record)
    local levels = {}
    for level = 1, 3 do
        local spells = {}
        for _, known in ipairs(record.mageSpells[level]) do spells[known.resref] = known.castableCount end
        levels[level] = {left = record.mageDetails[level].slotsRemaining, most = record.mageDetails[level].maxMemorized,
            spells = spells}
    end
    return levels
end

local function leaveRecord()
    display.click("recordBack")
    menus.waitForTop("WORLD_ACTIONBAR")
end

chargen_.newGame()
chargen_.identityAndSkills("Human", "Sorcerer", "Neutral good")
menus.waitForTop("CHARGEN_CHOOSE_SPELLS")
chargen_.learnSpells()
chargen_.looksAndName(NAME)
chargen_.accept()

-- Every slot of every level ready, each spell in all of its level's slots.
local fresh = castsLeft(chargen_.record())
for level = 1, 3 do
    play.check(fresh[level].most > 0, "no slot at spell level " .. level)
    play.equal(fresh[level].left, fresh[level].most, "casts left at spell level " .. level .. " of a new sorcerer")
    for spell, ready in pairs(fresh[level].spells) do
        play.equal(ready, fresh[level].most, spell .. "'s ready copies of a new sorcerer")
    end
end
play.check(fresh[WARD_LEVEL].spells.SPWI202, "the ember ward is not in his book")
leaveRecord()

-- The ward, from the spell list, on himself by his portrait.
member.castAtPortrait(0, WARD, 0)
play.waitFor("the ward cast", function() return log.said(NAME .. ": Casts " .. WARD) end, PATIENCE)
play.frames(30)

local function checkWardSpent(what)
    local spent = castsLeft(chargen_.record())
    for level = 1, 3 do
        local expected = fresh[level].left - (level == WARD_LEVEL and 1 or 0)
        play.equal(spent[level].left, expected, "casts left at spell level " .. level .. " after " .. what)
        for spell, ready in pairs(spent[level].spells) do
            play.equal(ready, expected, spell .. "'s ready copies after " .. what)
        end
    end
    leaveRecord()
end

local function checkWhole(what)
    local whole = castsLeft(chargen_.record())
    for level = 1, 3 do
        play.equal(whole[level].left, fresh[level].most, "casts left at spell level " .. level .. " after " .. what)
        for spell, ready in pairs(whole[level].spells) do
            play.equal(ready, fresh[level].most, spell .. "'s ready copies after " .. what)
        end
    end
end

checkWardSpent("the ward")
display.keep("sorcerer_spells_spent")

-- The draught of recollection, from a script.
C:Eval('CreateItem("POTRECL", 1, 0, 0)', 0)
play.frames(10)
C:Eval('UseItem("POTRECL", Myself)', 0)
play.waitFor("the draught drunk", function()
    play.frames(10)
    local left = castsLeft(chargen_.record())[WARD_LEVEL].left
    leaveRecord()
    return left == fresh[WARD_LEVEL].most
end, 30)
checkWhole("the draught of recollection")
leaveRecord()

-- A second ward, spent as the first.
member.castAtPortrait(0, WARD, 0)
play.waitFor("the second ward cast", function() return log.linesWith(NAME .. ": Casts " .. WARD) == 2 end, PATIENCE)
play.frames(30)
checkWardSpent("the second ward")

-- A night's rest, and every level is whole again.
quest.rest()
checkWhole("a rest")
play.quit()
