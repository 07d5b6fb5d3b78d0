-- Ready-made characters, by clicks and keys, with the long descriptions of the options. Two characters are made from
-- the title to keep: the second's export panel offers the first's file, whose name a click on its row takes. A new
-- game's import then offers both files, each described by its scores before its class, and takes the one chosen.
-- display
-- start: --set "Program Options" "Short Pregen Description" 0

local chargen_ = require "chargen"
local display = require "display"
local menus = require "menus"
local play = require "play"

local KEPT = {{name = "Ewan", file = "EWAN"}, {name = "Wynn", file = "WYNN"}}
local SCORES = {"Strength", "Dexterity", "Constitution", "Intelligence", "Wisdom", "Charisma"} -- as rolled, in order
local FROM_FILE = 0 -- the import's source: a character file
local CLASS_TEXT = "Can use any weapon and any armour" -- the fighter's brief description

-- A score as the description gives it: an exceptional strength follows a backslash, and the panel's 18/00 is 18\100.
local function fileScore(roll)
    local base, extra = roll:match("^(%d+)/(%d+)$")
    if not extra then return roll end
    extra = tonumber(extra)
    return base .. "\\" .. (extra == 0 and 100 or extra)
end

-- The line of scores that the description begins with.
local function scoreLine(rolls)
    local parts = {}
    for i, label in ipairs(SCORES) do parts[i] = label .. " " .. rolls[i] end
    return table.concat(parts, ", ") .. "\n"
end

local function keep(character, offered)
    menus.click("startPregenerate")
    menus.waitForTop("CHARGEN")
    chargen_.make("Human", "Fighter", "Neutral good", character.name)
    character.rolls = {}
    for i = 1, #SCORES do character.rolls[i] = fileScore(tostring(_G.chargen.ability[i].roll)) end
    menus.click("chargenAccept")
    menus.waitForTop("CHARGEN_EXPORT")
    play.equal(#_G.list_GUICG_21_2, #offered, "the files offered")
    for row, file in ipairs(offered) do
        menus.select(file)
        play.equal(_G.chargenExportCharacterEdit, file, "the name that the row " .. row .. " gives")
    end
    display.click("chargenExportName")
    if (_G.chargenExportCharacterEdit or "") ~= "" then
        display.send("key End")
        display.send("key --repeat %d BackSpace", #_G.chargenExportCharacterEdit)
    end
    display.send("type %s", character.file)
    play.waitFor("the name typed", function() return _G.chargenExportCharacterEdit == character.file end)
    menus.click("chargenExportDone")
    menus.waitForTop("START")
    play.check(play.read(play.home("characters/" .. character.file .. ".chr")), "no file " .. character.file)
end

menus.waitForTop("START")
display.focus()
keep(KEPT[1], {})
keep(KEPT[2], {KEPT[1].file})

menus.click("startNewGame")
menus.waitForTop("CHARGEN")
menus.click("chargenImport")
menus.waitForTop("POPUP_TWOBUTTON")
menus.click("popupYes")
menus.waitForTop("CHARACTER_SELECT")
play.equal(createCharScreen:GetImportState(), FROM_FILE, "where the import takes its character from")
play.equal(#_G.character_select, #KEPT, "the ready-made characters")
for row, entry in ipairs(_G.character_select) do
    local kept = KEPT[row]
    play.equal(entry.name, kept.name .. " - Fighter - Neutral good", "the name of the row " .. row)
    local line = scoreLine(kept.rolls)
    play.equal(entry.desc:sub(1, #line), line, "the scores of " .. kept.name)
    play.check(entry.desc:find(CLASS_TEXT, #line, true), "the class after the scores of " .. kept.name)
end
display.keep("ready_made")
local chosen = KEPT[2]
for _, entry in ipairs(_G.character_select) do
    if entry.name:find(chosen.name, 1, true) == 1 then menus.select(entry.name) end
end
menus.click("characterFileDone")
menus.waitForTop("CHARGEN")
play.equal(_G.chargen.name, chosen.name, "the character taken")
play.quit()
