-- The music and the ways out as the game's scripts call for them, in the village, in two starts. In the first a script
-- sets the battle song going where no fight is, and another starts the village's waltz again at once; another asks
-- for no song, and the waltz closes with its last piece and the music ends; a script lifts the fog of war, so that the
-- land east of the pond that the party has never seen shows, and another lays it again; last a script quits the game
-- to the start screen, whose menu offers a game again. In the second a script ends the game as lost: the death panel
-- comes up over a world that stands still, and leads back to the start screen.
-- display
-- start:
-- start:

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local VILLAGE_SONG = 1 -- its row in the song list
local NO_SONG = -1
local CLOSING = "villagez" -- the file of the waltz's closing piece
-- Frames: what is left of a section, the closing piece, and the sound that the voice holds queued.
local TO_THE_END = 2700
local PATIENCE = 1800 -- frames: a fade from one song to the other, or the party's last moments
-- Ticks of the game's time: a fight's song holds for ten seconds after the last call for it, and the area's music
-- brings it back over any other until then.
local FIGHT_SONG_HOLDS = 150 + 30
local DIED = 0 -- the kind of end
local FISHER = "fisher"

-- How many pixels of the view's east edge are the black of land never seen, with the view on the fisher by the pond.
local UNSEEN = {x = 780, y = 0, width = 120, height = 640}
local function unseenPixels()
    return display.count(UNSEEN, function(red, green, blue) return red + green + blue < 24 end)
end

quest.begin()

if play.start == 1 then
    play.waitFor("the village's song", function() return musicGetSongName() == "village" end, PATIENCE)

    C:Eval("PlayBattleMusic()", 0)
    play.waitFor("the battle song", function() return musicGetSongName() == "battle" end, PATIENCE)
    local fightCalled = timer:GetCurrentTime()

    C:Eval(("StartSong(%d)"):format(VILLAGE_SONG), 0)
    play.waitFor("the village's song again", function() return musicGetSongName() == "village" end, PATIENCE)
    play.waitFor("the village's song to be heard", function() return musicGetSongPlaying() == VILLAGE_SONG end,
        PATIENCE)

    -- Once the fight's song has had its time, a script asks for no song: the waltz plays to the end of its section,
    -- closes with its last piece, and then the music ends. On a loaded machine the music, which keeps to the clock on
    -- the wall, gets this far in fewer of the game's ticks.
    play.waitFor("the fight's song to have had its time",
        function() return timer:GetCurrentTime() > fightCalled + FIGHT_SONG_HOLDS end, PATIENCE)
    play.equal(musicGetSongName(), "village", "the song once the fight's has had its time")
    C:Eval(("StartSong(%d)"):format(NO_SONG), 0)
    play.waitFor("the waltz's closing piece", function() return musicGetSectionName():find(CLOSING, 1, true) end,
        TO_THE_END)
    play.waitFor("the music to end", function() return musicGetSongPlaying() == -1 and musicGetSectionName() == "" end,
        TO_THE_END)
    play.equal(musicGetSongName(), "", "the song after the music has ended")

    -- A script lifts the fog of war: the land beyond what the party has seen shows, until another lays it again.
    Zorbelin_LookAtObjectInWorld(FISHER)
    play.frames(4)
    local fogged = unseenPixels()
    play.check(fogged > UNSEEN.width * UNSEEN.height / 4, "the unseen land lies black under the fog")
    C:Eval("FirstDrawSwitchOff()", 0)
    play.waitFor("the fog of war to be lifted", function() return unseenPixels() < fogged / 10 end, PATIENCE / 10)
    C:Eval("FirstDrawSwitchOn()", 0)
    play.waitFor("the fog of war to be laid again", function() return unseenPixels() > fogged * 9 / 10 end,
        PATIENCE / 10)

    C:Eval("QuitToStartScreen()", 0)
    menus.waitForTop("START")
    play.quit()
end

C:Eval(("EndGameAsLost(%d)"):format(DIED), 0)
play.waitFor("the death panel", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DEATH" end, PATIENCE)
menus.waitForTop("WORLD_DEATH")
local now = timer:GetCurrentTime()
play.frames(30)
play.equal(timer:GetCurrentTime(), now, "the game's time behind the death panel")
menus.click("deathQuit")
menus.waitForTop("START")
play.quit()
