-- High-level abilities over two level-ups, by clicks and keys. At the fourth level the fighter's panel offers the
-- spinning blow; a pick taken and put back is free again, and taken for good it marks him. At the fifth level the
-- mark is counted: the blow, allowed once, is his already and may not be taken again, while the prayer that needs it
-- first may now be chosen.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local member = require "member"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann"
local EXPERIENCE = {[4] = 6000, [5] = 10000} -- the sample's experience table
local BLOW, PRAYER = 1, 2 -- the rows of the fighter's ability table: the prayer needs the blow

local function record() return _G.characters[_G.currentID] end

local function experience() return member.fromRecord(FIGHTER, FIGHTER_NAME, function(made) return made.level.xp end) end

-- The record holds the game still: the experience comes in the world.
local function levelUpTo(level)
    C:Eval(("AddExperienceCreature(Myself, %d)"):format(EXPERIENCE[level] - experience()), FIGHTER)
    play.waitFor("the experience of level " .. level, function()
        play.frames(5)
        return experience() >= EXPERIENCE[level]
    end, 60)
    member.openRecord(FIGHTER, FIGHTER_NAME)
    play.waitFor("the Level up button", function() return characterScreen:IsLevelUpButtonClickable() end)
    display.click("recordLevelUp")
    menus.waitForTop("CHARGEN_PROFICIENCIES")
end

local function spendSlots()
    for _ = 1, 10 do
        if _G.chargen.extraProficiencySlots == 0 then break end
        display.click("proficiencyPlus")
    end
    play.equal(_G.chargen.extraProficiencySlots, 0, "the proficiency slots left")
end

local function openAbilities()
    display.click("proficienciesAbilities")
    menus.waitForTop("CHARGEN_HIGH_LEVEL_ABILITIES")
end

local function pick(row)
    display.click("hlaList")
    _G.hlaRow = row
    display.click("hlaAdd")
end

local function finish(level)
    display.click("hlaDone")
    menus.waitForTop("CHARGEN_PROFICIENCIES")
    play.check(createCharScreen:IsDoneButtonClickable(), "Done after the choices")
    display.click("proficienciesDone")
    menus.waitForTop("CHARACTER")
    play.waitFor("the level " .. level, function() return record() and record().level.current == level end)
    member.leaveRecord()
end

quest.begin()
play.choose(FIGHTER)

-- The fourth level: the blow, taken, put back and taken again.
levelUpTo(4)
play.check(not createCharScreen:IsHighLevelAbilitiesButtonClickable(), "the abilities before the slots are spent")
spendSlots()
play.check(createCharScreen:IsHighLevelAbilitiesButtonClickable(), "the abilities once the slots are spent")
openAbilities()
play.equal(_G.chargen.numHLAs, 1, "the picks at the fourth level")
play.check(not _G.chargen.HLAs[PRAYER].canAdd, "the prayer before the blow")
pick(BLOW)
play.equal(_G.chargen.numHLAs, 0, "the picks left")
play.equal(_G.chargen.HLAs[BLOW].count, 1, "the blow, taken")
play.check(_G.chargen.HLAs[BLOW].canSubtract, "the blow may not be put back")
display.click("hlaRemove")
play.equal(_G.chargen.numHLAs, 1, "the picks once the blow is put back")
play.equal(_G.chargen.HLAs[BLOW].count, 0, "the blow, put back")
pick(BLOW)
display.keep("ability_picks_fourth")
finish(4)
play.check(not createCharScreen:IsHighLevelAbilitiesButtonClickable(), "the abilities once chosen")

-- The fifth level counts the mark that the blow left on him.
levelUpTo(5)
spendSlots()
openAbilities()
play.equal(_G.chargen.numHLAs, 1, "the picks at the fifth level")
play.equal(_G.chargen.HLAs[BLOW].count, 1, "the blow he has")
play.check(not _G.chargen.HLAs[BLOW].canAdd, "the blow a second time")
play.check(_G.chargen.HLAs[PRAYER].canAdd, "the prayer after the blow")
pick(PRAYER)
play.equal(_G.chargen.HLAs[PRAYER].count, 1, "the prayer, taken")
display.keep("ability_picks_fifth")
finish(5)
play.quit()
