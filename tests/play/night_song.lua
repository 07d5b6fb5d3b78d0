-- The village's night song: the fighter pays Old Hob a copper for his rain and another for the sun, and then sits
-- with him till it is dark. With the night the village's waltz fades away, and after a while of quiet its lullaby
-- plays in its place, which the music engine streams, section after section, and its voice sends out.
-- display

local play = require "play"
local quest = require "quest"
local talk = require "talk"

local FIGHTER = 0 -- the portrait slot
local VILLAGE_SONG, NIGHT_SONG = 1, 3 -- their rows in the song list
-- Frames: a fade of fifteen seconds, and the quiet the village keeps between its day's song and its night's.
local PATIENCE = 3000
local SECTION_PATIENCE = 6000 -- frames: the length of a section and far more

-- The texts of sample/strings/en_US/tales.txt that the player reads.
local ASK, PAY, SUN, DARK = "What does it say?", "whistle up the rain.", "let the sun back.",
    "Let me sit with you till it is dark."

local answer = talk.answer
local function rain() return Zorbelin_GetScriptVarInt("HobRain") end

quest.begin()
play.waitFor("the village's waltz", function()
    return musicGetSongName() == "village" and musicGetSongPlaying() == VILLAGE_SONG
end, PATIENCE)

talk.to("hob", FIGHTER)
answer(ASK)
answer(PAY)
talk.over()
play.waitFor("the rain he calls", function() return rain() == 1 end, 100)
talk.to("hob", FIGHTER)
answer(SUN)
talk.over()
play.waitFor("the sun", function() return rain() == 2 end, 100)
play.equal(musicGetSongName(), "village", "the song by day")

talk.to("hob", FIGHTER)
answer(DARK)
talk.over()
play.waitFor("the dark", function() return timer:GetCurrentHour() == 23 end, 100)
play.waitFor("the night song", function() return musicGetSongName() == "night" end, PATIENCE)
play.waitFor("the night song to be heard", function() return musicGetSongPlaying() == NIGHT_SONG end, PATIENCE)
play.equal(musicGetSectionName(), "a", "the night song's first section")
-- Its sections are Ogg Vorbis: the first streams to its end, some eighteen seconds, and the second follows it.
play.waitFor("the night song's second section", function() return musicGetSectionName() == "b" end, SECTION_PATIENCE)
play.quit()
