-- The host of play.lobby_lost: it hosts a game in the online lobby and starts it, and plays on alone once the
-- lobby's chat server has died and taken the client with it.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

session.hostInTheLobby("Outpost")

play.waitFor("the client in the lobby", function() return _G.mpPlayers[2] and _G.mpPlayers[2].name == "Clio" end, 7200)
together.tell("host_saw_client")

session.makeThePartyAndStart({}, "lobby_lost_host_ready")

-- The server goes mid-game: the client's tunnel goes with it, and the host's game goes on, with the host alone in it:
-- the world's clock runs, and nothing comes over the world.
together.await("client_told", 36000)
local before = timer:GetCurrentTime()
play.frames(300)
play.check(timer:GetCurrentTime() > before, "the world's clock stands still")
play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_ACTIONBAR", "the host's screen")
display.keep("lobby_lost_host")
together.tell("host_alone")
together.await("client_done", 3600)
