-- What the debug key Control and M lists of whatever the pointer rests on, in debug mode: a villager's record, the
-- barrel's stock, the sign's text, and, with the pointer on bare ground, the village itself; Control and 1 put the
-- fighter's figure into one armour after another; then, down in the cellar, its door, the chest's lock and what it
-- holds, and the way back up.
-- display
-- start: --set "Program Options" "Debug Mode" 1

local debug_keys = require "debug_keys"
local display = require "display"
local play = require "play"
local quest = require "quest"

local BARE_GROUND = {x = 690, y = 870} -- a world point on the path south of the well, where nobody stands near

-- The list of what the pointer rests on holds each of the lines.
local function lists(on, heading, lines)
    local listed = debug_keys.dump(on, heading)
    for _, line in ipairs(lines) do
        play.check(listed:find(line, 1, true), ("the list of %s lacks %s:\n%s"):format(heading, line, listed))
    end
end

quest.begin()
lists("fisher", "DEBUG DUMP: CGameSprite", {"My scriptname: fisher", "Current Area: HAMLET", "Spells Known:"})
lists("Barrel", "DEBUG DUMP: CGameContainer named Barrel",
      {"Container Type: CHEST", "Contents:", ", IDENTIFIED", "Trapped: FALSE"})
lists("Sign", "DEBUG DUMP: CGameTrigger - Info", {"Description: Alder Ford."})
lists(BARE_GROUND, "DEBUG DUMP: CGameArea",
      {"Name: HAMLET", "Outdoor: TRUE", "Weather: TRUE", "Entry Point: x=285, y=410, Scriptname=Arrival"})

-- Control and 1 put the leader's figure into the next armour, from the lightest on, as his list shows.
for _, body in ipairs({"FOLK1G1", "FOLK2G1"}) do
    display.send("key ctrl+1")
    play.waitFor("the fighter's figure in " .. body, function()
        return debug_keys.dump("fighter", "DEBUG DUMP: CGameSprite"):find("Animation: " .. body .. "/", 1, true)
    end, 10)
end

C:MoveToArea("CELLAR")
play.waitFor("the cellar", function() return play.inArea(0, "CELLAR") end, 600)
play.frames(60)
lists("CELLDOOR", "DEBUG DUMP: CGameDoor: Name: CELLDOOR", {"Current Area: CELLAR"})
-- The rooms behind the door lie in the dark until somebody has looked in, and the pointer finds nothing there.
C:Eval("Explore()", 0)
play.frames(10)
lists("Chest", "DEBUG DUMP: CGameContainer named Chest", {"Locked: TRUE", "LEDGER, "})
lists("Exit", "DEBUG DUMP: CGameTrigger - Travel", {"Target Area: HAMLET", "Party Required: TRUE"})
play.quit()
