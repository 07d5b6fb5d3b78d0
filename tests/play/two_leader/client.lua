-- The client of play.two_leader: it joins the host's lobby by the address and asks to take its own permission of
-- talking away; not yet a leader, it is refused. Made one by the host, it asks again, and the permission goes, on
-- both machines. It sees each of the lobby's options as the host changes it, and, a leader, asks for two of them
-- back.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local session = require "session"
local together = require "together"
local two_leader = require "two_leader"

local ME, DIALOG, LEADER = two_leader.CLIENT_PLACE, two_leader.DIALOG, two_leader.LEADER

menus.click("startMultiplayer")
menus.waitForTop("CONNECTION_WAITING_FOR_PROVIDER")
menus.click("providerDirect")
menus.waitForTop("CONNECTION_IP")
together.await("hosting")
session.typeAddressAndJoin(" 127.0.0.1 ")
together.tell("joined")
play.waitFor("the host in the lobby", function() return _G.mpPlayers[1] and _G.mpPlayers[1].name == "Hosta" end)

-- Asked before the host has made this player a leader: the menu here goes on showing what the host has.
together.await("host_ready", 3600)
local talks = together.get("host_ready") == "true"
two_leader.open(ME)
play.equal(two_leader.has(DIALOG), talks, "the permission of talking here")
two_leader.switch(DIALOG)
play.frames(60)
play.equal(two_leader.has(DIALOG), talks, "the permission of talking, switched by one who leads nobody")
two_leader.close()
together.tell("client_asked")

-- A leader now, with every permission: its asking takes the permission of talking away.
together.await("host_made_a_leader", 3600)
two_leader.open(ME)
play.waitFor("this player to lead", function() return two_leader.has(LEADER) and two_leader.has(DIALOG) end, 600)
two_leader.switch(DIALOG)
together.tell("client_asked_again")
play.waitFor("the permission of talking gone", function() return not two_leader.has(DIALOG) end, 600)
two_leader.close()
together.await("host_saw_the_change", 3600)
together.tell("client_saw_the_change")

-- The lobby's options, as the host has them and as the host changes them, each shown here; then this player, a
-- leader, switches the joining back and turns the import round to where it was, which the host takes.
together.await("host_options", 3600)
local before = load("return " .. together.get("host_options"))()
session.open("mpOptions", "MP_OPTIONS")
local function shows(listen, reform, import)
    return _G.multiplayer.listentojoin == listen and _G.multiplayer.allowreformparty == reform and
        _G.multiplayer.importsetting == import
end
play.waitFor("the host's options", function() return shows(before.listen, before.reform, before.import) end, 600)
together.tell("client_read_the_options")
together.await("host_changed_the_options", 3600)
local import = (before.import + 1) % 3
play.waitFor("the host's changes", function() return shows(not before.listen, not before.reform, import) end, 600)
display.keep("two_leader_client_options")
menus.click("mpListenToJoin")
play.waitFor("the joining switched back", function() return _G.multiplayer.listentojoin == before.listen end, 600)
while import ~= before.import do
    local asked = (import + 1) % 3
    menus.click("mpImport")
    play.waitFor("the import " .. asked, function() return _G.multiplayer.importsetting == asked end, 600)
    import = asked
end
together.tell("client_changed_the_options")
together.await("host_saw_the_client_options", 3600)
menus.click("mpOptionsDone")
menus.waitForTop("MULTIPLAYER")
together.tell("client_closed_the_options")
