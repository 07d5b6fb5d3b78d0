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

quest.begin()
local good, law = global("GOOD"), global("LAW")
C:CreateCreature("EFBRUTE")
play.frames(20)
C:Eval('Kill("efbrute")', FIGHTER)
play.waitFor("the game's books", function() return global("GOOD") == good + 1 end, PATIENCE)
play.equal(global("LAW"), law + 1, "the law's book once the brigand is dead")

local outlaws, gang = global("KILL_CR4_OUTLAWS"), global("KILL_CR4_GANG")
C:CreateCreature("CR4OUTLW")
play.frames(20)
C:Eval('Kill("cr4outlaw")', FIGHTER)
play.waitFor("the faction's dead counted", function() return global("KILL_CR4_OUTLAWS") == outlaws + 1 end, PATIENCE)
play.equal(global("KILL_CR4_GANG"), gang + 1, "the team's dead once the outlaw is dead")
play.equal(global("GOOD"), good + 1, "the good deeds once the outlaw is dead")
play.quit()
