-- A brigand's fall, from the console, in the village: the console makes one among the party and a script kills him.
-- The game counts it a good deed and one for the law of the land: its globals GOOD and LAW are each one the higher.
-- An outlaw of a band falls the same way, and the game counts the dead of his faction and of his team, each by its name
-- in the game's lists of them.
-- display

local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local PATIENCE = 300 -- frames: the fall, and the game's books

local function global(name) return Zorbelin_GetScriptVarInt(name) end

-- The console makes the creature of that file, a script kills him by his script name, and the global of that name
-- goes one up.
local function fallCounted(file, name, counted, what)
    local before = global(counted)
    C:CreateCreature(file)
    play.frames(20)
    C:Eval(('Kill("%s")'):format(name), FIGHTER)
    play.waitFor(what, function() return global(counted) == before + 1 end, PATIENCE)
end

quest.begin()
local good, law = global("GOOD"), global("LAW")
fallCounted("EFBRUTE", "efbrute", "GOOD", "the game's books")
play.equal(global("LAW"), law + 1, "the law's book once the brigand is dead")

local gang = global("KILL_CR4_GANG")
fallCounted("CR4OUTLW", "cr4outlaw", "KILL_CR4_OUTLAWS", "the faction's dead counted")
play.equal(global("KILL_CR4_GANG"), gang + 1, "the team's dead once the outlaw is dead")
play.equal(global("GOOD"), good + 1, "the good deeds once the outlaw is dead")
play.quit()
