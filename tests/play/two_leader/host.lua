-- The host of play.two_leader: a new game hosted by the address, with a player who joins its lobby. The player asks
-- to take its own permission of talking away before the host has made it a leader, and nothing changes; once it is
-- a leader, the host's menu shows every permission its own, and then the one of talking gone, as the player asked.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local two_leader = require "two_leader"

local CLIENT, DIALOG, LEADER = two_leader.CLIENT_PLACE, two_leader.DIALOG, two_leader.LEADER

session.toHostDirectly()
menus.click("connectionHostNew")
play.waitFor("the lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end)
together.tell("hosting")
together.await("joined")
play.waitFor("the client in the lobby", function() return mpPlayers[2] and mpPlayers[2].name == "Clio" end)

-- The player's first asking is not a leader's, and the host takes no notice of it.
two_leader.open(CLIENT)
local talks = two_leader.has(DIALOG)
two_leader.close()
together.put("host_ready", tostring(talks))
together.await("client_asked", 3600)
play.frames(120)
two_leader.open(CLIENT)
play.equal(two_leader.has(DIALOG), talks, "the permission of talking that a player who leads nobody switched")
two_leader.close()

-- A leader has every permission; what this one asks for then is done.
session.grant(CLIENT, LEADER)
two_leader.open(CLIENT)
play.check(two_leader.has(DIALOG), "a leader may not talk")
together.tell("host_made_a_leader")
together.await("client_asked_again", 3600)
play.waitFor("the permission of talking gone", function() return not two_leader.has(DIALOG) end, 600)
play.check(two_leader.has(LEADER), "the player leads no more")
display.keep("two_leader_host")
two_leader.close()
together.tell("host_saw_the_change")
together.await("client_saw_the_change", 3600)
