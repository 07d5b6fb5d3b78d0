-- The client of play.two_nightmare: it joins the game of a host who plays in nightmare mode, which it has not chosen
-- itself. Its options show nightmare mode ticked, and its log tells the level that the host then chooses.
-- display

local log = require "log"
local play = require "play"
local session = require "session"
local together = require "together"
local two_nightmare = require "two_nightmare"

local HARDEST = 4

session.joinByAddress()
together.await("host_in_the_world", 3600)
two_nightmare.openOptions()
-- The host's settings carry the difficulty that the game plays at, which is the hardest here.
two_nightmare.checkTicked("on the client", HARDEST)
two_nightmare.closeOptions()
together.tell("client_saw_nightmare")

together.await("host_set_merciless", 3600)
local function told() return log.said(two_nightmare.HARDEST_BENEATH) end
play.waitFor("the log to tell the host's difficulty", told, 300)
together.tell("client_read_merciless")
