-- For the play test of the permissions that a player changes in a session's lobby: the permissions menu opened on the
-- player of a place in the lobby's list, and a permission of that player as the menu shows it or switched.

local menus = require "menus"
local play = require "play"
local session = require "session"

local two_leader = {}

two_leader.HOST_PLACE, two_leader.CLIENT_PLACE = 1, 2 -- in the lobby's list of players, from 1
two_leader.DIALOG, two_leader.LEADER = 2, 6 -- permissions

function two_leader.open(place)
    session.open("mpPermissions", "MP_PERMISSIONS")
    for _ = 1, 6 do
        if _G.mpPermissionSlot == place then break end
        menus.click("mpPermissionPlayer")
    end
    play.equal(_G.mpPermissionSlot, place, "the player of the permissions menu")
end

function two_leader.close()
    menus.click("mpPermissionsDone")
    menus.waitForTop("MULTIPLAYER")
end

function two_leader.has(permission) return _G.mpPermission(permission) == true end

function two_leader.switch(permission) menus.click("mpPermission" .. permission) end

return two_leader
