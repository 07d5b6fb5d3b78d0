-- Levels in the campaign, by clicks and keys: the companion of the start area and then the archer Dedeza join the
-- protagonist, the three of them kill the gilded rat and share its bounty, and her record's Level up button shows what
-- the campaign's rules give her on the way from her sixth level to her eighth: a point in bows at the eighth, and, as
-- she levels by her own points, a point of strength at the seventh, which makes her a fighter by specialisation. She
-- takes the two abilities that the levels owe her, spends her two points on her scores, and has her eighth level.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local display = require "display"
local inventory = require "inventory"
local menus = require "menus"
local play = require "play"

local NAME = "Climber"
local ARCHER = 2 -- her portrait
local RAT = "GILDRAT"
local RAT_NAME = "Gilded Rat"

local function look(name) display.keep("campaign_levels_" .. name) end
local function record() return _G.characters[_G.currentID] end

campaign_start.newGame(NAME)
play.frames(20)
play.clickGround({x = 680, y = 600})
play.waitFor("the companion to join", function() return game:GetNumCharacters() == 2 end, 600)
C:CreateCreature("DEDEZA")
play.frames(10)
play.clickOn("DEDEZA", true)
play.waitFor("the archer to join", function() return game:GetNumCharacters() == 3 end, 600)
play.equal(Zorbelin_GetScriptVarInt("Specialist"), 0, "her specialisation before")

-- ---- The fight

C:CreateCreature(RAT)
play.frames(20)
-- The pointer on it names it while it stands; once it has fallen, one of the party may stand where it lay, and the
-- pointer names him instead.
local function ratStands()
    _G.currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject(RAT)
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):find(RAT_NAME, 1, true) ~= nil
end
play.waitFor("the rat to be seen", ratStands, 60)
for slot = 0, ARCHER do
    play.choose(slot)
    play.clickOn(RAT, true)
end
look("fight")
-- The fallen lie where the pointer passes over them; one look that misses a rat on the move is not enough.
local gone = 0
play.waitFor("the rat to fall", function()
    if ratStands() then
        gone = 0
        play.choose(0)
        play.clickOn(RAT)
        play.frames(60)
    else
        gone = gone + 1
        play.frames(10)
    end
    return gone >= 3
end, 1800)

-- ---- Her level-up

play.choose(ARCHER)
display.send("key c")
menus.waitForTop("CHARACTER")
local before = play.waitFor("her record", record)
play.waitFor("the Level up button", function() return characterScreen:IsLevelUpButtonClickable() end, 300)
display.click("recordLevelUp")
menus.waitForTop("CHARGEN_PROFICIENCIES")
local info = _G.chargen.levelInfo
look("level_up")
play.check(info:find("+1 Bows", 1, true), "no point in bows in " .. info)
play.check(info:find("+1 Strength", 1, true), "no point of strength in " .. info)
play.equal(before.level.current, 6, "her level before")
play.equal(Zorbelin_GetScriptVarInt("Specialist"), 1, "her specialisation")

-- Two levels owe her two abilities, the second of which needs the first.
play.check(not createCharScreen:IsDoneButtonClickable(), "Done before her abilities are chosen")
display.click("proficienciesAbilities")
menus.waitForTop("CHARGEN_HIGH_LEVEL_ABILITIES")
play.equal(_G.chargen.numHLAs, 2, "the abilities she is owed")
for row = 1, #_G.chargen.HLAs do
    menus.select(Zorbelin_FetchString(_G.chargen.HLAs[row].name))
    display.click("hlaAdd")
    play.frames(2)
end
play.equal(_G.chargen.numHLAs, 0, "the abilities left to choose")
display.click("hlaDone")
menus.waitForTop("CHARGEN_PROFICIENCIES")
play.check(createCharScreen:IsDoneButtonClickable(), "Done after her abilities")

-- Her own points, one a level, go to her scores on the abilities panel, whose Done takes the level.
display.click("proficienciesDone")
menus.waitForTop("CHARGEN_ABILITIES")
play.equal(_G.chargen.extraAbilityPoints, 2, "her points")
menus.select(_G.t(_G.chargenAbilityNames[2]))
for _ = 1, 2 do display.click("abilityPlus") play.frames(2) end
play.equal(_G.chargen.extraAbilityPoints, 0, "her points left")
look("points")
display.click("abilityDone")
menus.waitForTop("CHARACTER")
play.frames(2)
local after = play.waitFor("her record", record)
play.equal(after.level.current, 8, "her level after Done")
play.equal(Zorbelin_GetScriptVarInt("CharacterPoints"), 0, "her points after Done")
look("record")

-- Her kit, in which the campaign weighs what she may use by the factions that she and the protagonist have joined.
display.click("recordBack")
menus.waitForTop("WORLD_PORTRAITS")
inventory.open()
local function holds(res)
    for name, slot in pairs((inventory.record() or {}).equipment or {}) do
        if slot.item and slot.item.res and slot.item.res:upper() == res then return name end
    end
end
play.check(play.waitFor("her kit", function() return holds("BOW") end, 30), "her bow is not in her kit")
look("kit")
inventory.close()
play.quit()
