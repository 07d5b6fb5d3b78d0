-- A script plays the ferryman's song, a movie with a tune beneath it: with subtitles on, what he sings is written over
-- the bottom of the movie's own middle, and a key of no meaning to the movie lets it play to its end; with them off,
-- the movie is its dark light alone, and a click or Escape ends it at once.
-- display
-- start:
-- start: --set "Program Options" "Display Subtitles" 0

local display = require "display"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local SONG = "FRSONG"
local PATIENCE = 300 -- frames: far more than a frame of the movie
-- The movie's own size, 320 by 240, in the middle of the screen: its upper and lower halves.
local UPPER = {x = 352, y = 264, width = 320, height = 120}
local LOWER = {x = 352, y = 384, width = 320, height = 120}

local function isLetter(red, green, blue) return red > 120 and green > 120 and blue > 120 end

quest.begin()
C:Eval(('StartMovie("%s")'):format(SONG), FIGHTER)
play.waitFor("the song", function() return Zorbelin_GetCurrentMovie() == SONG end, PATIENCE)
play.waitFor("the movie's light", function()
    local red, green, blue = display.color(20, 20)
    return blue > red + 30 and blue > green
end, PATIENCE)
display.keep("movie_subtitles_" .. play.start)

local lower = display.count(LOWER, isLetter)
play.equal(display.count(UPPER, isLetter), 0, "the light pixels over the upper half of the movie")
if play.start == 1 then
    play.check(lower > 100, ("only %d pixels of the words"):format(lower))
else
    play.equal(lower, 0, "the light pixels of words with subtitles off")
end

local function backInTheVillage()
    play.waitFor("the village once the song is over", function() return e:GetActiveEngine() == worldScreen end,
        PATIENCE)
end

if play.start == 1 then
    display.send("key a")
    play.check(Zorbelin_GetCurrentMovie() == SONG, "a key of no meaning ended the song")
    play.waitFor("the song to end", function() return Zorbelin_GetCurrentMovie() == nil end, 4 * PATIENCE)
    backInTheVillage()
    play.quit()
end

-- By a click, and by Escape.
for _, skip in ipairs({"click 1", "key Escape"}) do
    if skip ~= "click 1" then
        C:Eval(('StartMovie("%s")'):format(SONG), FIGHTER)
        play.waitFor("the song again", function() return Zorbelin_GetCurrentMovie() == SONG end, PATIENCE)
    end
    display.send(skip)
    play.waitFor("the song to end by " .. skip, function() return Zorbelin_GetCurrentMovie() == nil end, PATIENCE)
    backInTheVillage()
end
play.quit()
