-- The help page's practice game, by clicks and keys: a character made as for a new game starts it on the grass north
-- of the well, away from where a new game begins, and the escape menu's Quit leaves it for the title's opening page.
-- display
-- start: --set "Program Options" Tooltips 1

local chargen_ = require "chargen"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Piran"
local PRACTICE_PLACE, NEW_GAME_PLACE = {x = 660, y = 450}, {x = 620, y = 560} -- world points of the village
local OPENING_PAGE, MAIN_PAGE = 3, 0 -- the start screen's states for its menus

menus.waitForTop("START")
display.focus()
menus.click("startHelp")
menus.waitForTop("HELP")
menus.click("helpPractice")
menus.waitForTop("CHARGEN")

chargen_.make("Human", "Fighter", "Neutral good", NAME)
chargen_.accept()

menus.waitForTop("WORLD_ACTIONBAR")
play.check(play.standsNear(NAME, PRACTICE_PLACE), "the practice game's start")
play.check(not play.standsNear(NAME, NEW_GAME_PLACE), "the practice game began where a new game does")
display.keep("practice")

menus.press("escape")
menus.waitForTop("ESC_MENU")
startEngine:SetEngineState(MAIN_PAGE)
menus.click("escQuit")
menus.waitForTop("START")
play.equal(startEngine:GetEngineState(), OPENING_PAGE, "the title's page after the practice game")
play.quit()
