-- A level-up by clicks and keys. The fighter earns two levels at once, and his record's Level up button opens the
-- proficiencies with what the levels bring. Cancel leaves him as he was; a second opening brings the same hit points;
-- he takes the fourth level's ability on its panel, and Done makes him a fourth-level fighter.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0
local FIGHTER_LEVEL_4 = 6000 -- the sample's experience table
local ABILITY = "SPIN150" -- the first row of the fighter's ability table

local function record() return _G.characters[_G.currentID] end
local function level(made) return made.level.current end

local function openRecord()
    display.send("key c")
    menus.waitForTop("CHARACTER")
    return play.waitFor("his record", record)
end

local function openLevelUp()
    display.click("recordLevelUp")
    menus.waitForTop("CHARGEN_PROFICIENCIES")
    play.check(_G.chargen.levelingUp, "the panel is not a level-up's")
    return _G.chargen.levelInfo, play.hitPoints(FIGHTER)
end

local function backToRecord(button)
    display.click(button)
    menus.waitForTop("CHARACTER")
    play.frames(2)
    return play.waitFor("his record", record)
end

quest.begin()
play.choose(FIGHTER)
local before = openRecord()
local hitPoints, most = play.hitPoints(FIGHTER)
play.check(not characterScreen:IsLevelUpButtonClickable(), "a level-up without the experience")
-- The record holds the game still: the experience comes in the world.
display.click("recordBack")
menus.waitForTop("WORLD_ACTIONBAR")
C:Eval(("AddExperienceCreature(Myself, %d)"):format(FIGHTER_LEVEL_4 - before.level.xp), FIGHTER)
play.frames(30)
openRecord()
play.waitFor("the Level up button", function() return characterScreen:IsLevelUpButtonClickable() end)

-- The first look, and the way back.
local info, raised = openLevelUp()
display.keep("level_up_proficiencies")
play.check(info:find("You have gained a level.", 1, true), "the heading of " .. info)
play.check(raised > most, "no hit points gained: " .. raised .. " of " .. most)
local cancelled = backToRecord("proficienciesCancel")
play.equal(level(cancelled), level(before), "the level after Cancel")
play.equal(select(2, play.hitPoints(FIGHTER)), most, "the hit points after Cancel")
play.equal(cancelled.THAC0.current, before.THAC0.current, "the THAC0 after Cancel")

-- The second look gains what the first did.
local again, raisedAgain = openLevelUp()
play.equal(again, info, "what the level-up tells the second time")
play.equal(raisedAgain, raised, "the hit points of the second opening")

-- The ability, chosen on its panel.
play.check(not createCharScreen:IsDoneButtonClickable(), "Done before the ability is chosen")
display.click("proficienciesAbilities")
menus.waitForTop("CHARGEN_HIGH_LEVEL_ABILITIES")
play.equal(_G.chargen.HLAs[1].resref, ABILITY, "the first ability")
display.click("hlaAdd")
play.equal(_G.chargen.numHLAs, 0, "the abilities left to choose")
display.keep("level_up_abilities")
display.click("hlaDone")
menus.waitForTop("CHARGEN_PROFICIENCIES")
for _ = 1, 10 do
    if _G.chargen.extraProficiencySlots == 0 then break end
    display.click("proficiencyPlus")
end
play.check(createCharScreen:IsDoneButtonClickable(), "Done after the choices")

local after = backToRecord("proficienciesDone")
play.equal(level(after), 4, "the level after Done")
play.equal(select(2, play.hitPoints(FIGHTER)), raised, "the hit points after Done")
play.check(hitPoints <= raised, "the hit points now")
play.check(not characterScreen:IsLevelUpButtonClickable(), "a second level-up for the same experience")
display.keep("level_up_record")
play.quit()
