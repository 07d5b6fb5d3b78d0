-- The host of play.two_nightmare: nightmare mode is ticked on the title's options, and a new game is hosted and
-- joined by a player. The game goes on in nightmare mode here, and the player's options show it too. Then the host
-- unticks the mode in the game and moves the difficulty to its easiest: the player's options follow. Then it
-- moves the difficulty to the hardest level beneath nightmare mode, and both logs tell of it.
-- display

local display = require "display"
local log = require "log"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local two_nightmare = require "two_nightmare"

-- The slider shows the level beneath nightmare mode, which the game does not play at while the mode is on: ticking
-- the box raises it to the hardest, and a hosted new game sets its own level there (the session menus' "Normal"),
-- while the game goes on at the hardest all the same.
local HARDEST, NEW_GAMES_LEVEL = 4, 1

menus.waitForTop("START")
two_nightmare.openOptions()
play.check(_G.nightmareOn == 0, "nightmare mode is ticked before the host has chosen it")
display.click("optionsNightmare")
play.frames(2)
two_nightmare.checkTicked("on the title's options", HARDEST)
two_nightmare.closeOptions()

session.hostNewGame()
together.tell("host_in_the_world")
two_nightmare.openOptions()
two_nightmare.checkTicked("in the hosted game", NEW_GAMES_LEVEL)
two_nightmare.closeOptions()
together.await("client_saw_nightmare", 3600)

-- Out of nightmare mode, at the easiest level: the level's choice tells every machine the modes too.
two_nightmare.openOptions()
display.click("optionsNightmare")
play.frames(2)
display.click("optionsDifficulty", 0.005)
play.frames(2)
play.equal(_G.nightmareOn, 0, "the nightmare box once unticked in the game")
together.put("host_woke_the_game", tostring(_G.settings.difficulty))
two_nightmare.closeOptions()
together.await("client_saw_the_game_woken", 3600)

two_nightmare.openOptions()
display.click("optionsDifficulty", 0.995)
play.frames(2)
two_nightmare.closeOptions()
play.waitFor("the log to tell the difficulty", function() return log.said(two_nightmare.HARDEST_BENEATH) end, 300)
together.tell("host_set_merciless")
together.await("client_read_merciless", 3600)
