-- The host of play.two_versions: a new game hosted by the address. The player who asks to join runs at another frame
-- rate and leaves at once: the lobby lists only the host, and the host goes on hosting.
-- display

local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"

session.toHostDirectly()
menus.click("connectionHostNew")
play.waitFor("the lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end)
together.tell("hosting")

together.await("client_refused", 7200)
play.frames(120)
play.equal(_G.mpPlayers[1] and _G.mpPlayers[1].name, "Hosta", "the lobby's first player")
play.check(_G.mpPlayers[2] == nil, "the refused player is in the lobby")
play.equal(Zorbelin_GetCurrentScreenName(), "MULTIPLAYER", "the host's screen")
together.tell("host_alone")
