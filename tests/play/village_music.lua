-- The village has a song of its own, a waltz in three sections: once the party is in, the music engine streams it and
-- its voice sends it out, and it goes on from section to section while the party stays.

local menus = require "menus"
local play = require "play"

local VILLAGE_SONG = 1 -- its row in the song list
local SECTION = 1500 -- frames: a section lasts twelve and a half seconds, and the game runs at most 90 frames a second

menus.waitForTop("START")
play.equal(musicGetSongPlaying(), -1, "the song heard before the game")
menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")

play.waitFor("the village's song", function() return musicGetSongName() == "village" end)
play.waitFor("the village's song to be heard", function() return musicGetSongPlaying() == VILLAGE_SONG end)
local first = musicGetSectionName()
play.check(first ~= "", "no section streams")
play.waitFor("the next section", function()
    play.equal(musicGetSongPlaying(), VILLAGE_SONG, "the song heard")
    return musicGetSectionName() ~= first
end, SECTION)
play.equal(musicGetSongName(), "village", "the song streamed after a section")
play.quit()
