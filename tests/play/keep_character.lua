-- A character made from the title to keep, by clicks and keys: made as for a new game, but with no game after it,
-- he is accepted into a file of his own, named on the panel that offers the files already there, and the title comes
-- back on its single-player page.
-- display

local chargen_ = require "chargen"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME, FILE_NAME = "Ewan", "EWAN"
local SINGLE_PLAYER_PAGE = 1 -- the start screen's state for its menus

menus.waitForTop("START")
display.focus()
menus.click("startPregenerate")
menus.waitForTop("CHARGEN")

chargen_.make("Human", "Fighter", "Neutral good", NAME)
menus.click("chargenAccept")
menus.waitForTop("CHARGEN_EXPORT")
play.check(not Zorbelin_IsItemEnabled(Zorbelin_GetMenuItemByName("chargenExportDone")), "Done without a name")

display.click("chargenExportName")
display.send("type %s", FILE_NAME)
play.waitFor("the name typed", function() return _G.chargenExportCharacterEdit == FILE_NAME end)
display.keep("keep_character")
menus.click("chargenExportDone")
menus.waitForTop("START")
play.check(play.read(play.home("characters/" .. FILE_NAME .. ".chr")), "no character file")
play.equal(startEngine:GetEngineState(), SINGLE_PLAYER_PAGE, "the title's page")
play.equal(e:GetActiveEngine(), startEngine, "the screen after the export")
play.quit()
