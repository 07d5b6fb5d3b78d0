-- What the debug key Control and M lists of whatever the pointer rests on, in debug mode: a villager's record, the
-- barrel's stock, the sign's text, and, with the pointer on bare ground, the village itself; then, down in the cellar,
-- its door, the chest's lock and what it holds, and the way back up.
-- display
-- start: --set "Program Options" "Debug Mode" 1

local display = require "display"
local log = require "log"
local play = require "play"
local quest = require "quest"

local BARE_GROUND = {x = 690, y = 870} -- a world point on the path south of the well, where nobody stands near
local PATIENCE = 60 -- frames

-- The pointer on the one of that name, or on that world point, and the key pressed: the log lists it.
local function dump(on, heading)
    if type(on) == "string" then
        Zorbelin_LookAtObjectInWorld(on)
        play.frames(2)
        Zorbelin_HoverMouseOverObject(on)
    else
        Zorbelin_HoverMouseOver(on.x, on.y)
    end
    play.frames(3)
    display.send("key ctrl+m")
    play.waitFor("the list of " .. heading, function() return log.said(heading) end, PATIENCE)
end

local function listed(lines)
    for _, line in ipairs(lines) do play.check(log.said(line), "the debug lists lack " .. line .. ":\n" .. log.text()) end
end

quest.begin()
dump("fisher", "DEBUG DUMP: CGameSprite")
listed({"My scriptname: fisher", "Current Area: HAMLET", "Items:", "Spells Known:"})
dump("Barrel", "DEBUG DUMP: CGameContainer named Barrel")
listed({"Container Type: CHEST", "Contents:", ", IDENTIFIED", "Trapped: FALSE"})
dump("Sign", "DEBUG DUMP: CGameTrigger - Info")
listed({"Description: Alder Ford."})
dump(BARE_GROUND, "DEBUG DUMP: CGameArea")
listed({"Name: HAMLET", "Outdoor: TRUE", "Weather: TRUE", "Snow Probability: 0%", "Entry Point: x=285, y=410, Scriptname=Arrival"})

C:MoveToArea("CELLAR")
play.waitFor("the cellar", function() return play.inArea(0, "CELLAR") end, 600)
play.frames(60)
dump("CELLDOOR", "DEBUG DUMP: CGameDoor: Name: CELLDOOR")
-- The rooms behind the door lie in the dark until somebody has looked in, and the pointer finds nothing there.
C:Eval("Explore()", 0)
play.frames(10)
dump("Chest", "DEBUG DUMP: CGameContainer named Chest")
listed({"Locked: TRUE", "LEDGER, "})
dump("Exit", "DEBUG DUMP: CGameTrigger - Travel")
listed({"Target Area: HAMLET", "Party Required: TRUE"})
play.quit()
