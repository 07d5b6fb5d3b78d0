-- The client of play.two_nightmare: it joins the game of a host who plays in nightmare mode, which it has not chosen
-- itself. Its options show nightmare mode ticked, and unticked at the host's level once the host has left the mode in
-- the game; then its log tells the level that the host chooses next.
-- display

local log = require "log"
local play = require "play"
local session = require "session"
local together = require "together"
local two_nightmare = require "two_nightmare"

local HARDEST = 4
local NIGHTMARE, GAMEPLAY = 59, 8 -- the option's id and category

session.joinByAddress()
together.await("host_in_the_world", 3600)
two_nightmare.openOptions()
-- The host's settings carry the difficulty that the game plays at, which is the hardest here.
two_nightmare.checkTicked("on the client", HARDEST)
two_nightmare.closeOptions()
together.tell("client_saw_nightmare")

-- The host leaves nightmare mode and chooses a level: the options here follow, whatever this player chose before.
together.await("host_woke_the_game", 3600)
local level = tonumber(together.get("host_woke_the_game"))
play.waitFor("nightmare mode to end here", function() return Zorbelin_GetOption(NIGHTMARE, GAMEPLAY) == 0 end, 600)
two_nightmare.openOptions()
play.equal(_G.nightmareOn, 0, "the nightmare box once the host has unticked it")
play.equal(_G.settings.difficulty, level, "the difficulty slider's place at the host's level")
two_nightmare.closeOptions()
together.tell("client_saw_the_game_woken")

together.await("host_set_merciless", 3600)
local function told() return log.said(two_nightmare.HARDEST_BENEATH) end
play.waitFor("the log to tell the host's difficulty", told, 300)
together.tell("client_read_merciless")
