-- A script of the fighter's makes the road back from the grove to the crossroads a gamble: of its certain stop in the
-- copse it leaves an even chance, and a quick save's world map holds that chance.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"
local saved = require "saved_game"

local FIGHTER = 0 -- the portrait slot
local EVEN = 50 -- per cent
local SLOT = "000000001-Quicksave"
local PATIENCE = 900 -- frames

-- The encounter's probability on the one link that can bring the copse, in the world map of the quick save, or nil
-- while there is none.
local function savedEncounterChance()
    if not play.read(play.home("save/" .. SLOT .. "/TAVOSH.SAV")) then return nil end
    local map = saved.resource(play.home("save/" .. SLOT), "WORLDMAP.WMP")
    -- A link holds five encounter areas of eight letters, and then its probability.
    local at = play.check(map:find("COPSE\0\0\0", 1, true), "no link meets the copse in the quick save")
    return saved.word(map, at + 5 * 8)
end

quest.begin()
C:Eval(('SetEncounterProbability("GROVE", "CROSS", %d)'):format(EVEN), FIGHTER)
play.frames(10)
display.send("key q")
-- The archive may be read while it is still being written.
local chance = play.waitFor("the quick save", function()
    local ok, found = pcall(savedEncounterChance)
    return ok and found
end, PATIENCE)
play.equal(chance, EVEN, "the quick save's chance of the copse")
play.quit()
