-- The action bar's help, which a script of the game shows once, in the village. Asked the first time, it comes up over
-- the world, the action bar's help by its title, and goes at a click on its button; asked again, it stays away, for the
-- option that the first showing cleared says so.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local HELP = "WORLD_HELP"
local TITLE = "The Action Bar"
local ASKED_AGAIN = 60 -- frames: longer than the help took to come up the first time

quest.begin()
C:Eval("ShowActionBarHelp()", FIGHTER)
menus.waitForTop(HELP)
play.check(menus.waitForText(TITLE), "the help is not the action bar's")
display.keep("bar_help")
menus.click("barHelpDone")
menus.waitForTop("WORLD_ACTIONBAR")

C:Eval("ShowActionBarHelp()", FIGHTER)
play.frames(ASKED_AGAIN)
play.check(not Zorbelin_IsMenuOnStack(HELP), "the help came up a second time")
play.quit()
