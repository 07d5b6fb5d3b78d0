-- A game that the village's scripts carry on into the sequel, and what its save keeps. A script sets the chances that
-- a rest in the village is broken by day and by night; another brings the party up to the sequel, and then a script
-- saves the game in the automatic slot: the save goes to the sequel's own automatic slot, and the village's area in
-- it keeps both chances.
-- display

local play = require "play"
local quest = require "quest"
local saved = require "saved_game"

local FIGHTER = 0 -- the portrait slot
local BY_DAY, BY_NIGHT = 40, 60 -- per cent
local AUTOMATIC = 0 -- the save slot that the script names
local SEQUEL_SLOT = "000000003-Sequel-Autosave" -- the sequel's automatic one, by the sample's table of slots
local REST_OFFSET = 0xC0 -- where the area file gives the offset of its rest encounters
local CHANCES_AT = 0xA8 -- in them: the chance by day, and after it by night, 16 bits each
local PATIENCE = 900 -- frames

-- The two chances in the village's area of the sequel's save, or nil while there is none.
local function savedChances()
    local folder = play.home("save/" .. SEQUEL_SLOT)
    if not play.read(folder .. "/TAVOSH.SAV") then return nil end
    local area = play.check(saved.resource(folder, "HAMLET.ARE"), "no village in the sequel's save")
    local both = saved.word(area, saved.word(area, REST_OFFSET + 1) + CHANCES_AT + 1)
    return {day = both % 65536, night = math.floor(both / 65536)}
end

quest.begin()
C:Eval(("SetRestEncounterByDay(%d)\nSetRestEncounterByNight(%d)"):format(BY_DAY, BY_NIGHT), FIGHTER)
C:Eval("UpdatePartyToExpansion()", FIGHTER)
play.frames(10)
C:Eval(("SaveGame(%d)"):format(AUTOMATIC), FIGHTER)
-- The archive may be read while it is still being written.
local chances = play.waitFor("the sequel's save", function()
    local ok, found = pcall(savedChances)
    return ok and found
end, PATIENCE)
play.equal(chances.day, BY_DAY, "the chance of a broken rest by day in the save")
play.equal(chances.night, BY_NIGHT, "the chance of a broken rest by night in the save")
play.quit()
