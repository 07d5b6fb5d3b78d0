-- The battle song: the party goes down to the vermin's hole in the inn's cellar, which takes its music from the
-- village above, and once the vermin are at it the village's waltz gives way to the song of a fight, which the music
-- engine streams and its voice sends out.
-- display

local cellar = require "cellar"
local play = require "play"

local VILLAGE_SONG, BATTLE_SONG = 1, 2 -- their rows in the song list
local PATIENCE = 1800 -- frames: the first blows, and a fade from one song to the other

cellar.intoTheLair()
play.equal(musicGetSongName(), "village", "the song before the fight")

play.waitFor("the battle song", function() return musicGetSongName() == "battle" end, PATIENCE)
play.waitFor("the battle song to be heard", function() return musicGetSongPlaying() == BATTLE_SONG end, PATIENCE)
play.check(musicGetSectionName() ~= "", "no section of the battle song streams")
play.quit()
