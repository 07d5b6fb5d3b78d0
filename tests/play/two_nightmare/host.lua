-- The host of play.two_nightmare: nightmare mode is ticked on the title's options, and a new game is hosted and
-- joined by a player. The game goes on in nightmare mode here, and the player's options show it too.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local two_nightmare = require "two_nightmare"

menus.waitForTop("START")
two_nightmare.openOptions()
play.check(nightmareOn == 0, "nightmare mode is ticked before the host has chosen it")
display.click("optionsNightmare")
play.frames(2)
two_nightmare.checkTicked("on the title's options")
two_nightmare.closeOptions()

session.hostNewGame()
together.tell("host_in_the_world")
two_nightmare.openOptions()
two_nightmare.checkTicked("in the hosted game")
two_nightmare.closeOptions()
together.await("client_saw_nightmare", 3600)
