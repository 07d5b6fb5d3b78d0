-- What the village's own script keeps watch on, in the village: the shrine's bell is rung while the noon hour lasts
-- and is still again once it has passed, as the day goes round by the console; once the straw man has been felled the
-- village takes note that its one straw man is down; and the village is made a town and a village again, which its
-- script sees. A script strikes up the fight's song, which gives way to the village's waltz again once no fight has
-- kept it up.
-- display

local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local PATIENCE = 300 -- frames: a few passes of the village's script
local SONG_PATIENCE = 1800 -- frames: the fight's song runs out, and a fade

local function global(name) return Zorbelin_GetScriptVarInt(name) end

quest.begin()

-- ---- The noon bell

C:Eval("DayNight(12)", FIGHTER)
play.waitFor("the noon bell", function() return global("NoonBell") == 1 end, PATIENCE)
C:Eval("DayNight(14)", FIGHTER)
play.waitFor("the bell still after noon", function() return global("NoonBell") == 0 end, PATIENCE)
C:Eval("DayNight(12)", FIGHTER)
play.waitFor("the next day's noon bell", function() return global("NoonBell") == 1 end, PATIENCE)

-- ---- The straw man felled

play.equal(global("StrawFelled"), 0, "the straw man taken for felled while he stands")
C:Eval('Kill("strawman")', FIGHTER)
play.waitFor("the straw man counted", function() return global("strawman_Dead_Kaputz") == 1 end, PATIENCE)
play.waitFor("the village's note of him", function() return global("StrawFelled") == 1 end, PATIENCE)

-- ---- The village made a town, and a village again

local CITY = 8 -- the area type's bit
play.equal(global("VillageIsTown"), 0, "the village taken for a town at the start")
C:Eval(("SetAreaTypeBits(%d)"):format(CITY), FIGHTER)
play.waitFor("the village a town", function() return global("VillageIsTown") == 1 end, PATIENCE)
C:Eval(("ClearAreaTypeBits(%d)"):format(CITY), FIGHTER)
play.waitFor("the village again", function() return global("VillageIsTown") == 0 end, PATIENCE)

-- ---- The fight's song

C:Eval("StartMusic(3, 3)", FIGHTER) -- the battle slot, faded in
play.waitFor("the fight's song", function() return musicGetSongName() == "battle" end, SONG_PATIENCE)
play.waitFor("the waltz back", function() return musicGetSongName() == "village" end, SONG_PATIENCE)
play.quit()
