-- Making a character on the creation screen by clicks, a step's panel at a time.

local display = require "display"
local menus = require "menus"
local play = require "play"

local chargen_ = {}

local WHEEL_DOWN = 5 -- the X button of a wheel's notch away from the player

function chargen_.screen() return createCharScreen end
function chargen_.step() return createCharScreen:GetCurrentStep() end

-- The main panel's Next, and the step's panel that it opens.
function chargen_.next(menu)
    menus.waitForTop("CHARGEN")
    menus.click("chargenNext")
    menus.waitForTop(menu)
end

-- A panel's button that closes it.
function chargen_.leave(button, menu)
    menus.click(button)
    play.waitFor("the menu " .. menu .. " to close", function() return Zorbelin_GetCurrentScreenName() ~= menu end)
    play.frames()
end

-- A row of a list by its text, or until the list's variable is the row wanted. Where the list does not show it, the
-- wheel turns over the list as a player's would, a notch at a time, until a click on the row takes.
function chargen_.choose(list, text, chosen, wanted)
    local before = chosen()
    for _ = 1, 40 do
        menus.select(text)
        if wanted and chosen() == wanted or not wanted and chosen() ~= before then return end
        display.moveTo(list)
        display.send("click %d", WHEEL_DOWN)
    end
    error("no row " .. text .. " in " .. list)
end

-- A row of a numbered list as it reads: its name, and its value as the panel writes it.
function chargen_.row(list, number, value) return _G.chargenNumberedRow(list, number, value) end

-- Every free proficiency slot, each put by a click of Plus into the first weapon of the list that still takes one;
-- `placed` hears of each, by the row it went to.
function chargen_.spendProficiencySlots(placed)
    for row = 1, #_G.chargen.proficiency do
        while _G.chargen.extraProficiencySlots > 0 do
            local before = _G.chargen.extraProficiencySlots
            chargen_.choose("proficiencyList", chargen_.row("proficiency", row,
                function(entry) return string.rep("+", entry.value or 0) end), function() return _G.chargenProficiencyRow end, row)
            menus.click("proficiencyPlus")
            if _G.chargen.extraProficiencySlots == before then break end
            if placed then placed(row) end
        end
    end
end

-- Gender, portrait, race, class and alignment, each chosen on its panel; a kit's panel, where the class has kits,
-- takes the kit named, or its first row.
function chargen_.identity(race, class, alignment, kit)
    chargen_.next("CHARGEN_GENDER")
    menus.click("genderMale")
    chargen_.leave("genderDone", "CHARGEN_GENDER")
    menus.waitForTop("CHARGEN_PORTRAIT")
    chargen_.leave("portraitDone", "CHARGEN_PORTRAIT")
    chargen_.next("CHARGEN_RACE")
    chargen_.choose("racesList", race, function() return _G.chargen_races_row end)
    chargen_.leave("racesDone", "CHARGEN_RACE")
    chargen_.next("CHARGEN_CLASS")
    chargen_.choose("classList", class, function() return _G.chargen_class_row end)
    chargen_.leave("classDone", "CHARGEN_CLASS")
    if Zorbelin_GetCurrentScreenName() == "CHARGEN_KIT" then
        menus.waitForTop("CHARGEN_KIT")
        local first = _G.chargenRowName("kit", _G.chargenRows("kit")[1])
        if kit then
            chargen_.choose("kitList", kit, function() return _G.chargen_kit_row end)
        else
            chargen_.choose("kitList", first, function() return _G.chargen_kit_row end, 1)
        end
        chargen_.leave("kitDone", "CHARGEN_KIT")
    end
    chargen_.next("CHARGEN_ALIGNMENT")
    chargen_.choose("alignmentList", alignment, function() return _G.chargen_alignment_row end)
    chargen_.leave("alignmentDone", "CHARGEN_ALIGNMENT")
end

-- From the title, its New Game, and creation's main panel.
-- The title's campaign of that button, chosen on its page, whose number the start screen then says; back on the title.
function chargen_.campaign(button, number)
    menus.waitForTop("START")
    display.focus()
    menus.click("startCampaigns")
    menus.waitForTop("START_CAMPAIGN_SELECT")
    menus.click(button)
    play.waitFor("the campaign " .. button, function() return startEngine:GetCampaign() == number end, 300)
    menus.waitForTop("START_CAMPAIGN_SELECT")
    menus.click("campaignDone")
    menus.waitForTop("START")
end

function chargen_.newGame()
    menus.waitForTop("START")
    display.focus()
    menus.click("startNewGame")
    menus.waitForTop("CHARGEN")
end

-- The identity's panels, then the abilities as they are first rolled, and every proficiency slot spent.
function chargen_.identityAndSkills(race, class, alignment, kit)
    chargen_.identity(race, class, alignment, kit)
    chargen_.next("CHARGEN_ABILITIES")
    chargen_.leave("abilityDone", "CHARGEN_ABILITIES")
    chargen_.next("CHARGEN_PROFICIENCIES")
    chargen_.spendProficiencySlots()
    chargen_.leave("proficienciesDone", "CHARGEN_PROFICIENCIES")
end

-- From the record of a member who may take a second class, the dual class begun as a mage, up to the new class's
-- proficiencies.
function chargen_.dualClassAsMage()
    menus.click("recordDualClass")
    menus.waitForTop("CHARGEN_DUALCLASS")
    menus.click("dualClassChoose")
    menus.waitForTop("CHARGEN_CLASS")
    chargen_.choose("classList", "Mage", function() return _G.chargen_class_row end)
    chargen_.leave("classDone", "CHARGEN_CLASS")
    menus.waitForTop("CHARGEN_PROFICIENCIES")
end

-- Each panel of spells to learn as it comes, its rows neither known nor chosen taken from the top until none is left.
function chargen_.learnSpells()
    while Zorbelin_GetCurrentScreenName() == "CHARGEN_CHOOSE_SPELLS" do
        for row, entry in ipairs(_G.chargen.choose_spell) do
            if _G.chargen.extraSpells == 0 then break end
            if not entry.known and not entry.enabled then
                chargen_.choose("chooseSpellsList", _G.chargenSpellRow(row), function() return _G.chargen.extraSpells end)
            end
        end
        menus.click("chooseSpellsDone")
        play.frames(2)
    end
end

-- Each panel of mage spells to memorise as it comes, filled by Plus.
function chargen_.memorizeSpells()
    while Zorbelin_GetCurrentScreenName() == "CHARGEN_MEMORIZE_MAGE" do
        for _ = 1, 20 do
            if _G.chargen.extraSpells == 0 then break end
            menus.click("memorizeMagePlus")
        end
        menus.click("memorizeMageDone")
        play.frames(2)
    end
end

-- A whole character from creation's main panel, short of Accept: what `identityAndSkills` chooses, the spells where
-- the class learns them here, and the looks, the voice if one is named, and the name.
function chargen_.make(race, class, alignment, name, voice)
    chargen_.identityAndSkills(race, class, alignment)
    chargen_.learnSpells()
    chargen_.memorizeSpells()
    chargen_.looksAndName(name, voice)
end

-- A row of the thief skills' list as it reads.
function chargen_.skillRow(number)
    return chargen_.row("thief_skill", number, function(entry) return tostring(entry.value or 0) .. "%" end)
end

-- Every free skill point, put by Plus into the first skill of the list that still takes one; gives the skills as they
-- then stand, by name.
function chargen_.spendSkillPoints()
    for number = 1, #_G.chargen.thief_skill do
        chargen_.choose("thiefSkillList", chargen_.skillRow(number), function() return _G.chargenSkillRow end, number)
        while _G.chargen.extraSkillPoints > 0 do
            local before = _G.chargen.extraSkillPoints
            menus.click("thiefSkillPlus")
            if _G.chargen.extraSkillPoints == before then break end
        end
    end
    play.equal(_G.chargen.extraSkillPoints, 0, "the skill points left")
    local spent = {}
    for _, entry in ipairs(_G.chargen.thief_skill) do spent[Zorbelin_FetchString(entry.name)] = entry.value end
    return spent
end

-- Colours as they come, the sounds (the voice of that name, heard once, or else as they come), and the name typed.
function chargen_.looksAndName(name, voice)
    menus.waitForTop("CHARGEN")
    chargen_.next("CHARACTER_COLOR")
    chargen_.leave("colorDone", "CHARACTER_COLOR")
    menus.waitForTop("CHARGEN_CUSTOMSOUNDS")
    if voice then
        -- The voice is down the list, some turns of the scroll bar's arrow away: the list grows with the game's sounds.
        local x, y, width, height = Zorbelin_GetAreaScreen("customSoundList")
        play.waitFor("the voice's row", function()
            menus.select(voice)
            if _G.chargen.customSound[_G.currentChargenCustomSound] == voice then return true end
            display.send("mousemove %d %d click 1", x + width - 2, y + height - 6)
        end, 60)
        menus.click("customSoundPlay")
        play.frames(30)
    end
    chargen_.leave("customSoundDone", "CHARGEN_CUSTOMSOUNDS")
    chargen_.next("CHARGEN_NAME")
    display.click("charNameEditArea")
    play.waitFor("the name's field to have the keys", function() return Zorbelin_TextEditHasFocus() == 1 end, 60)
    -- The panel shows the name typed last.
    if (_G.charNameEdit or "") ~= "" then
        display.send("key End")
        display.send("key --repeat %d BackSpace", #_G.charNameEdit)
        play.waitFor("the name's field emptied", function() return (_G.charNameEdit or "") == "" end)
    end
    display.send("type %s", name)
    play.waitFor("the name typed", function() return _G.charNameEdit == name end)
    display.send("key Return")
    play.waitFor("the name's field to let the keys go", function() return Zorbelin_TextEditHasFocus() == 0 end, 60)
    display.send("key Return")
    play.waitFor("the name panel to close", function() return Zorbelin_GetCurrentScreenName() == "CHARGEN" end)
end

-- Accepted at the normal difficulty, in the first area.
function chargen_.accept()
    menus.click("chargenAccept")
    menus.waitForTop("CHARGEN_DIFFICULTY")
    menus.click("difficultyNormal")
    play.waitFor("the first area", function() return e:GetActiveEngine() == worldScreen end, 1800)
    play.frames(20)
end

-- The record of the first portrait's character, by its key.
function chargen_.record()
    Zorbelin_OnPortraitLClick(0)
    play.frames(2)
    display.send("key c")
    menus.waitForTop("CHARACTER")
    return play.waitFor("his record", function() return _G.characters[_G.currentID] end)
end

-- The class skills of a record by name, as numbers where they read as one.
function chargen_.classSkills(record)
    local skills = {}
    for _, row in ipairs(record.proficiencies.class_skills) do
        skills[Zorbelin_FetchString(row.strRef)] = tonumber(row.current)
    end
    return skills
end

return chargen_
