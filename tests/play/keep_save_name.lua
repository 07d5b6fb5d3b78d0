-- The game that the title's continue goes back to, which a story's script may keep or forget, in the village. Kept,
-- the game saved last is still the one to continue; forgotten, there is none.
-- display

local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local PATIENCE = 120 -- frames

local function lastSave() return Zorbelin_GetINIString("Game Options", "Last Save", "") end

quest.begin()
play.frames(10)
local saved = lastSave()
play.check(saved ~= "", "no game saved last to continue")
C:Eval("KeepSaveGameName(TRUE)", FIGHTER)
play.frames(30)
play.equal(lastSave(), saved, "the game to continue once a script kept it")
C:Eval("KeepSaveGameName(FALSE)", FIGHTER)
play.waitFor("the game to continue forgotten", function() return lastSave() == "" end, PATIENCE)
play.quit()
