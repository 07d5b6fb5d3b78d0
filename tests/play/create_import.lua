-- A character brought from a saved game, by clicks and keys. With a game of the sibling edition on the machine, the
-- creation screen's Import asks whether from a character file or a saved game; the saved game's list holds the
-- player's own save, whose party the import list shows. The fighter taken from it stands in the new game under his
-- name, with his class, his abilities and his level, and with the game's starting experience, which a level-up is
-- then owed.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local shell = require "shell"
local chargen_ = require "chargen"

local GAME = "Vantgard Sample" -- the sample's folder of its own, beside which the sibling edition keeps its saves
local SIBLING = "Tavosh's March - Ravelle"
local PARTY = {"Brann", "Isolde", "Corvin", "Maren"} -- the saved party, in its order
local FIGHTER = "Brann"
local FIGHTER_STRENGTH = 17
local SAVED_LEVEL = 2 -- every member of the saved party
local STARTING_EXPERIENCE = 89000 -- the game's, as a new character's
local STEP_APPEARANCE = 15

local function look(name) display.keep("create_import_" .. name) end

-- The sibling edition's saves: a copy of the player's own.
local share = os.getenv("HOME") .. "/.local/share/"
assert(shell.run("mkdir -p %s && cp -r %s %s", share .. SIBLING, share .. GAME .. "/save", share .. SIBLING))

menus.waitForTop("START")
display.focus()
menus.click("startNewGame")
menus.waitForTop("CHARGEN")

menus.click("chargenImport")
menus.waitForTop("POPUP_THREEBUTTON")
look("question")
menus.click("popupChoice3") -- a saved game
menus.waitForTop("LOAD")
play.equal(#_G.savedGames(), 2, "the saved games offered, the player's and the sibling edition's")
look("saves")
menus.click("loadConfirm")
menus.waitForTop("CHARGEN_IMPORT")
play.equal(table.concat(_G.list_GUICG_20_2, ", "), table.concat(PARTY, ", "), "the saved game's characters")
look("characters")
menus.select(FIGHTER)
play.equal(_G.chargenImportRowChosen, 1, "the row chosen")
menus.click("importDone")
menus.waitForTop("CHARGEN")
play.equal(_G.chargen.name, FIGHTER, "the imported character's name")
play.equal(chargen_.step(), STEP_APPEARANCE, "the step after an import")
play.check((_G.chargen.information or ""):find("Strength: " .. FIGHTER_STRENGTH, 1, true), "the summary lacks his strength")
look("imported")

chargen_.looksAndName(FIGHTER)
play.check(chargen_.screen():IsChargenComplete(), "the imported character is not complete")
chargen_.accept()

local made = chargen_.record()
look("record")
play.equal(made.name, FIGHTER, "the name on the record")
play.equal(made.class, "Fighter", "the class on the record")
play.equal(made.attr.str.base, FIGHTER_STRENGTH, "the strength on the record")
play.equal(made.level.current, SAVED_LEVEL, "the level on the record")
play.equal(made.level.xp, STARTING_EXPERIENCE, "the experience on the record")
play.check(characterScreen:IsLevelUpButtonClickable(), "no level-up is owed for the starting experience")
play.quit()
