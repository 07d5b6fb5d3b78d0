-- The draught of the keepsake, from the conjurer's barrel by the inn, drunk by the thief by clicks, and his locals
-- read back from the console, as a player with cheats on reads them with the pointer on him: before the draught he
-- has no such mark, after it his mark is three; the fighter has none, and neither has the game among its globals.
-- display
-- start: --set "Game Options" "Cheats" 1

local barrel = require "barrel"
local cheat_console = require "cheat_console"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local READ = 'C:GetGlobal("Keepsake", "LOCALS")'
local NONE = "Global: KEEPSAKE LOCALSDoes not exist"
local KEPT = "Global: KEEPSAKE LOCALS set to 3"

-- The console's answer for the mark of the one under the pointer.
local function markOf(name)
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(3)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(5)
    local before = log.linesWith("Global: KEEPSAKE LOCALS")
    cheat_console.run(READ)
    play.waitFor("the console to read the mark of " .. name, function()
        return log.linesWith("Global: KEEPSAKE LOCALS") > before
    end, 120)
end

quest.begin()
barrel.fetch(THIEF, "POTTOKN", "the draught of the keepsake")
markOf("thief")
play.equal(log.linesWith(NONE), 1, "the thief's mark before the draught")

member.useFromPack(THIEF, "POTTOKN")
play.frames(10)
markOf("thief")
play.equal(log.linesWith(KEPT), 1, "the thief's mark once he drank the draught")
markOf("fighter")
play.equal(log.linesWith(NONE), 2, "the fighter's mark")
play.equal(Zorbelin_GetScriptVarInt("KEEPSAKE"), 0, "the game's global of that name")
play.quit()
