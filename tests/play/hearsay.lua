-- The draughts of the dead's tongue and of the passing note, from the conjurer's barrel by the inn, drunk by the
-- thief by clicks. The dead's tongue lets the party speak with the dead, as the game's variable Speak_with_Dead says,
-- for its ten seconds and no longer, and leaves the thief a word of theirs among his own variables, read from the
-- console with cheats on. The passing note stands on the village's map where he drank it, and with the map open it
-- is struck off five seconds later.
-- display
-- start: --set "Game Options" "Cheats" 1

local barrel = require "barrel"
local cheat_console = require "cheat_console"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"
local village_map = require "village_map"

local THIEF = 2 -- the portrait slot
local SECOND = 15 -- game ticks
local TONGUE = 10 * SECOND
local NOTE_STAYS = 5 * SECOND
local SPEAK = "SPEAK_WITH_DEAD"
local READ = 'C:GetGlobal("DeadWord", "LOCALS")'
local WORD = "Global: DEADWORD LOCALS"
local KEPT = WORD .. " set to 1"
local NOTE = "Something was written here"

local function now() return timer:GetCurrentTime() end

-- The console's answer for the thief's word of the dead, with the pointer on him.
local function readWord()
    Zorbelin_LookAtObjectInWorld("thief")
    play.frames(3)
    Zorbelin_HoverMouseOverObject("thief")
    play.frames(5)
    local before = log.linesWith(WORD)
    cheat_console.run(READ)
    play.waitFor("the console to read his word", function() return log.linesWith(WORD) > before end, 120)
end

quest.begin()
barrel.open(THIEF)
barrel.take("POTDEAD", "the draught of the dead's tongue")
barrel.take("POTNOTE", "the draught of the passing note")
barrel.close()

play.equal(Zorbelin_GetScriptVarInt(SPEAK), 0, "speaking with the dead before the draught")
member.useFromPack(THIEF, "POTDEAD")
local spoken = now()
play.equal(Zorbelin_GetScriptVarInt(SPEAK), 1, "speaking with the dead with the draught")
readWord()
play.equal(log.linesWith(KEPT), 1, "the thief's word of the dead")
play.waitFor("the dead to fall silent", function()
    play.frames(10)
    return Zorbelin_GetScriptVarInt(SPEAK) == 0
end, 200)
play.check(now() - spoken >= TONGUE - SECOND, "the dead fell silent before ten seconds")

member.useFromPack(THIEF, "POTNOTE")
local noted = now()
village_map.open()
play.waitFor("the passing note on the map", function()
    play.frames(3)
    return village_map.notes():find(NOTE, 1, true) ~= nil
end, 60)
play.waitFor("the passing note to be struck off", function()
    play.frames(10)
    return village_map.notes():find(NOTE, 1, true) == nil
end, 200)
play.check(now() - noted >= NOTE_STAYS - SECOND, "the note was struck off before five seconds")
village_map.close()
play.quit()
