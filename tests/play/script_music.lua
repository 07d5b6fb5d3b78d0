-- The music and the way out as the game's scripts call for them, in the village. A script sets the battle song going
-- where no fight is, and another starts the village's waltz again at once. Last a script quits the game to the start
-- screen, whose menu offers a game again.
-- display

local menus = require "menus"
local play = require "play"
local quest = require "quest"

local VILLAGE_SONG = 1 -- its row in the song list
local PATIENCE = 1800 -- frames: a fade from one song to the other

quest.begin()
play.waitFor("the village's song", function() return musicGetSongName() == "village" end, PATIENCE)

C:Eval("PlayBattleMusic()", 0)
play.waitFor("the battle song", function() return musicGetSongName() == "battle" end, PATIENCE)

C:Eval(("StartSong(%d)"):format(VILLAGE_SONG), 0)
play.waitFor("the village's song again", function() return musicGetSongName() == "village" end, PATIENCE)
play.waitFor("the village's song to be heard", function() return musicGetSongPlaying() == VILLAGE_SONG end, PATIENCE)

C:Eval("QuitToStartScreen()", 0)
menus.waitForTop("START")
play.quit()
