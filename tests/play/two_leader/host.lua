-- The host of play.two_leader: a new game hosted by the address, with a player who joins its lobby. The player asks
-- to take its own permission of talking away before the host has made it a leader, and nothing changes; once it is
-- a leader, the host's menu shows every permission its own, and then the one of talking gone, as the player asked.
-- Then the host changes each of the lobby's options, which the client sees, and the client asks for two of them
-- back, which the host takes.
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
play.waitFor("the client in the lobby", function() return _G.mpPlayers[2] and _G.mpPlayers[2].name == "Clio" end)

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

-- The lobby's options, each changed here: the client's panel of options shows each change. Then the client, a leader,
-- asks for two of them back, and the host's panel shows them so.
session.open("mpOptions", "MP_OPTIONS")
local before = {listen = _G.multiplayer.listentojoin, reform = _G.multiplayer.allowreformparty,
    import = _G.multiplayer.importsetting}
together.put("host_options", ("{listen = %s, reform = %s, import = %d}"):format(tostring(before.listen),
    tostring(before.reform), before.import))
together.await("client_read_the_options", 3600)
menus.click("mpListenToJoin")
play.waitFor("the joining switched", function() return _G.multiplayer.listentojoin == not before.listen end, 60)
menus.click("mpAllowReform")
play.waitFor("the reforming switched", function() return _G.multiplayer.allowreformparty == not before.reform end, 60)
menus.click("mpImport")
play.waitFor("the next import", function() return _G.multiplayer.importsetting == (before.import + 1) % 3 end, 60)
display.keep("two_leader_host_options")
together.tell("host_changed_the_options")
together.await("client_changed_the_options", 3600)
play.waitFor("the client's choices", function()
    return _G.multiplayer.listentojoin == before.listen and _G.multiplayer.importsetting == before.import
end, 600)
play.equal(_G.multiplayer.allowreformparty, not before.reform, "the reforming, which only the host switches")
menus.click("mpOptionsDone")
menus.waitForTop("MULTIPLAYER")
together.tell("host_saw_the_client_options")
together.await("client_closed_the_options", 3600)
