-- The end of a fight's song, on the village green: the thief calls up a stray there with the wand of strays from the
-- conjurer's barrel, and the party sets upon it by the action bar's attack. The first blow strikes up the song of a
-- fight in place of the village's waltz; once the stray has fallen, or run, or gone back whence it came, and a while
-- has gone by without a blow, the fight's song fades and the waltz plays again.
-- display
-- start: --set "Program Options" Tooltips 1

local menus = require "menus"
local play = require "play"
local quest = require "quest"
local wand = require "wand_of_strays"

local VILLAGE_SONG, BATTLE_SONG = 1, 2 -- their rows in the song list
local PATIENCE = 1800 -- frames: a walk and a blow, or a fade from one song to the other

quest.begin()
play.waitFor("the village's waltz", function()
    return musicGetSongName() == "village" and musicGetSongPlaying() == VILLAGE_SONG
end, PATIENCE)
wand.ready()
wand.call()
local stray = play.check(wand.strayAbout(wand.THE_GREEN), "no beast stands on the green once the wand is pointed")

-- It is the party's own, so the party is set upon it by the attack of its action bar.
game:SelectAll()
play.frames(2)
menus.click(play.actionBarButton("Attack"))
play.frames(3)
play.clickGround(stray)
play.waitFor("the battle song", function() return musicGetSongName() == "battle" end, PATIENCE)
-- A section of the waltz that ends while it fades closes with its piece Z in place of the fade, as a player hears it
-- too, and the fight's song comes only after it: a fight over before then (the stray may fall or run at the first
-- blow) has the waltz asked for again first, and the fight's song is never heard.
play.waitFor("the battle song, or the waltz's closing piece before it, to be heard", function()
    return musicGetSongPlaying() == BATTLE_SONG or musicGetSectionName():match("/villagez%.acm$")
end, PATIENCE)

play.waitFor("the fight's song to end", function() return musicGetSongName() == "village" end, 2 * PATIENCE)
play.waitFor("the village's song to be heard again", function() return musicGetSongPlaying() == VILLAGE_SONG end,
    PATIENCE)
play.check(musicGetSectionName() ~= "", "no section of the village's song streams")
play.quit()
