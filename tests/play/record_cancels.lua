-- The record's panels given up by Cancel, in the village. The fighter's voice chosen on its panel and cancelled is
-- not his: the quick save after it has no word of it. The script panel cancelled leaves his script as it was. The
-- export panel, once he is exported, lists his file, a click on which names the export after it; cancelled there,
-- it writes nothing, and the file is as it was.
-- display

local display = require "display"
local menus = require "menus"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann"
local VOICE = "GRUFF"
local FILE_NAME = "BRANN"
local SAVED = "Game saved."
local QUICK_SAVE = "save/000000001-Quicksave/TAVOSH.GAM"

local function record() return _G.characters[_G.currentID] end

local function done(button, menu)
    menus.click(button)
    menus.waitForTop(menu)
end

quest.begin()
member.openRecord(FIGHTER, FIGHTER_NAME)
local script = _G.scriptText()

-- The voice, chosen and cancelled.
done("recordCustomize", "CHARACTER_CUSTOMIZE")
done("customizeVoice", "CHARACTER_SOUND")
local x, y, width, height = Zorbelin_GetAreaScreen("soundList")
play.waitFor("the voice's row", function()
    menus.select(VOICE)
    if _G.list_GUIREC_20_5[_G.list_GUIREC_20_5_idx] == VOICE then return true end
    display.send("mousemove %d %d click 1", x + width - 2, y + height - 6)
end, 60)
done("soundCancel", "CHARACTER_CUSTOMIZE")

-- The script panel, cancelled.
done("customizeScript", "CHARACTER_SCRIPT")
done("scriptCancel", "CHARACTER_CUSTOMIZE")
done("customizeDone", "CHARACTER")
play.equal(_G.scriptText(), script, "the script after the script panel's Cancel")

-- Exported once; the export panel then lists the file, and names the export after it at a click.
done("recordExport", "CHARACTER_EXPORT")
display.click("exportName")
display.send("type %s", FILE_NAME)
play.waitFor("the name typed", function() return _G.characterExportCharacterEdit == FILE_NAME end)
done("exportDone", "CHARACTER")
local file = play.check(play.read(play.home("characters/" .. FILE_NAME .. ".chr")), "no character file")

done("recordExport", "CHARACTER_EXPORT")
play.equal(_G.characterExportCharacterEdit, "", "the export's name as the panel opens")
menus.select(FILE_NAME)
play.waitFor("the file's name", function() return _G.characterExportCharacterEdit == FILE_NAME end, 30)
done("exportCancel", "CHARACTER")
play.equal(play.read(play.home("characters/" .. FILE_NAME .. ".chr")), file, "the character file after Cancel")
member.leaveRecord()

-- The quick save has no word of the cancelled voice.
display.send("key q")
play.waitFor("the save's message", function() return (_G.worldMessageBoxText or ""):find(SAVED, 1, true) end, 120)
local saved = play.check(play.read(play.home(QUICK_SAVE)), "no quick save")
play.check(not saved:find(VOICE, 1, true), "the quick save holds the cancelled voice")
play.quit()
