-- A brigand's fall, from the console, in the village: the console makes one among the party and a script kills him.
-- The game counts it a good deed and one for the law of the land: its globals GOOD and LAW are each one the higher.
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
play.quit()
