-- A character leaves one game and comes into another, by clicks and keys. On his record the fighter takes another
-- portrait and is exported to a character file. The title menu's new party fills two of its places from that file,
-- deletes the first, and starts the game with the second, who stands in the first area with the record that was
-- exported, but for what an import gives anew.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local FIGHTER_NAME = "Brann"
local FILE_NAME = "BRANN"
local PARTY_PLACES = 6
local START = {x = 620, y = 560} -- the first area's, in its start table

local function record() return _G.characters[_G.currentID] end

local function copy(value)
    if type(value) ~= "table" then return value end
    local copied = {}
    for key, inner in pairs(value) do copied[key] = copy(inner) end
    return copied
end

-- The paths of the record's values, as "a.b.c", with the values they hold.
local function flatten(value, path, into)
    into = into or {}
    if type(value) ~= "table" then
        into[path] = value
        return into
    end
    for key, inner in pairs(value) do flatten(inner, path and path .. "." .. tostring(key) or tostring(key), into) end
    return into
end

-- What an import gives anew, and what belongs to the party and not to the character. The rest of the record stays.
local GIVEN_ANEW = {
    ["HP.current"] = "the import heals him to his maximum",
    ["gold"] = "the party's gold, which the new game's start gives",
    ["proficiencies.reputation.current"] = "the party's standing",
    ["biography"] = "the text of the party place he came into, written when his own was empty",
}
-- The experience may be raised to what a new game's characters start with, and stops at the game's limit; the lines
-- that tell it say so. The lines of the party's standing are the new game's.
local function ownLines(text)
    if type(text) ~= "string" then return text end
    return (text:gsub("%d+ experience", "experience"):gsub("Reputation: [^\n]*", "Reputation"))
end
local function isExperience(path) return path:match("xp$") ~= nil end

local function press(key) display.send("key %s", key) end

local function slot(place) return _G.partyImport.character[place + 1] end

quest.begin()

-- The record, and on its customize panel another portrait.
Zorbelin_OnPortraitLClick(FIGHTER)
play.frames(2)
press("c")
menus.waitForTop("CHARACTER")
play.waitFor("the record of " .. FIGHTER_NAME, function() return record() and record().name == FIGHTER_NAME end)
local portraitBefore = record().portrait
menus.click("recordCustomize")
menus.waitForTop("CHARACTER_CUSTOMIZE")
menus.click("customizePortrait")
menus.waitForTop("CHARGEN_PORTRAIT")
for _ = 1, 4 do
    if createCharScreen:GetCurrentPortrait() ~= portraitBefore then break end
    menus.click("portraitNext")
end
local portrait = createCharScreen:GetCurrentPortrait()
play.check(portrait ~= portraitBefore, "the portrait panel offers only his own")
display.keep("party_portrait")
menus.click("portraitDone")
menus.waitForTop("CHARACTER_CUSTOMIZE")
menus.click("customizeDone")
menus.waitForTop("CHARACTER")
play.waitFor("the new portrait on the record", function() return record().portrait == portrait end, 30)

-- Exported under a name typed into the panel.
menus.click("recordExport")
menus.waitForTop("CHARACTER_EXPORT")
display.click("exportName")
display.send("type %s", FILE_NAME)
play.waitFor("the name typed", function() return _G.characterExportCharacterEdit == FILE_NAME end)
display.keep("party_export")
menus.click("exportDone")
menus.waitForTop("CHARACTER")
play.check(play.read(play.home("characters/" .. FILE_NAME .. ".chr")), "no character file")
local exported = copy(record())

-- Out of this game, and into a new party.
menus.click("recordBack")
menus.waitForTop("WORLD_ACTIONBAR")
press("Escape")
menus.waitForTop("ESC_MENU")
menus.click("escQuit")
menus.waitForTop("START")
menus.click("startNewParty")
menus.waitForTop("IMPORTPARTY")
for place = 0, PARTY_PLACES - 1 do play.equal(slot(place).name, "", "the name in place " .. place) end
play.check(not _G.partyImport.playbuttonclickable, "an empty party may start")

-- A place's Create leads to creation, whose Import takes the file; the colours, the voice and the name follow, and
-- Accept leads back to the party.
local function importInto(place)
    menus.click("partySlot" .. place)
    menus.waitForTop("CHARGEN")
    menus.click("chargenImport")
    menus.waitForTop("POPUP_TWOBUTTON")
    menus.click("popupYes")
    menus.waitForTop("CHARACTER_SELECT")
    display.keep("party_character_files")
    menus.select(_G.character_select[1].name)
    menus.click("characterFileDone")
    menus.waitForTop("CHARGEN")
    play.equal(_G.chargen.name, FIGHTER_NAME, "the imported name")
    menus.click("chargenNext")
    menus.waitForTop("CHARACTER_COLOR")
    menus.click("colorDone")
    menus.waitForTop("CHARGEN_CUSTOMSOUNDS")
    menus.click("customSoundDone")
    menus.waitForTop("CHARGEN")
    menus.click("chargenNext")
    menus.waitForTop("CHARGEN_NAME")
    -- The panel shows the name typed last.
    display.click("charNameEditArea")
    press("End")
    if (_G.charNameEdit or "") ~= "" then display.send("key --repeat %d BackSpace", #_G.charNameEdit) end
    display.send("type %s", FIGHTER_NAME)
    play.waitFor("the name typed", function() return _G.charNameEdit == FIGHTER_NAME end)
    menus.click("nameDone")
    menus.waitForTop("CHARGEN")
    play.check(createCharScreen:IsChargenComplete(), "the imported character is not complete")
    menus.click("chargenAccept")
    menus.waitForTop("IMPORTPARTY")
    play.equal(slot(place).name, FIGHTER_NAME, "the name in place " .. place)
    play.equal(slot(place).portrait, portrait:sub(1, -2) .. "M", "the portrait in place " .. place)
end
importInto(0)
importInto(1)
display.keep("party_two")

-- The first place's Delete empties it, and the second is the party.
menus.click("partySlot0")
play.waitFor("the first place emptied", function() return slot(0).name == "" end, 30)
play.equal(slot(1).name, FIGHTER_NAME, "the name in the second place")
play.check(_G.partyImport.playbuttonclickable, "the party of one may not start")
display.keep("party_one")

menus.click("partyDone")
menus.waitForTop("CHARGEN_DIFFICULTY")
menus.click("difficultyNormal")
play.waitFor("the first area", function() return e:GetActiveEngine() == worldScreen end, 1800)
menus.waitForTop("WORLD_ACTIONBAR")
play.equal(game:GetNumCharacters(), 1, "the party")
play.waitFor(FIGHTER_NAME .. " at the start", function() return play.standsNear(FIGHTER_NAME, START) end, 10)
display.keep("party_first_area")

-- His record, beside the exported one.
Zorbelin_OnPortraitLClick(0)
play.frames(2)
press("c")
menus.waitForTop("CHARACTER")
play.waitFor("the record of " .. FIGHTER_NAME, function() return record() and record().name == FIGHTER_NAME end)
display.keep("party_record")
local now = record()
play.equal(now.HP.current, now.HP.max, "the hit points after the import")
local before, after = flatten(exported), flatten(now)
for path, value in pairs(before) do
    if isExperience(path) then
        play.check(after[path] and after[path] >= value, ("%s fell from %s to %s"):format(path, value, after[path]))
    elseif not GIVEN_ANEW[path] then
        play.equal(ownLines(after[path]), ownLines(value), path)
    end
end
for path in pairs(after) do play.check(before[path] ~= nil or GIVEN_ANEW[path], path .. " is new on the record") end
play.quit()
