-- The title's About page: the village's crest, a mosaic on a texture page, and the village's name in the letters of
-- a picture font, each letter a frame on a page of its own; and beside them a candle, a movie that plays over and
-- over. The page's song button opens the ferryman's song in a window of its own, with his words written on the dark
-- strip beneath the movie, and its Done comes back to the page.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"

-- The crest's field, as the sample paints it; the texture page keeps colours to about a sixty-fourth.
local FIELD = {40, 80, 150}
local NEAR = 10

local function isField(red, green, blue)
    return math.abs(red - FIELD[1]) <= NEAR and math.abs(green - FIELD[2]) <= NEAR and math.abs(blue - FIELD[3]) <= NEAR
end

-- The letters' gold ink, which neither the window's brown nor its frame wears.
local function isInk(red, green, blue) return red > 200 and green > 170 and blue > 90 and blue < 170 end

local CANDLE_MOVIE = 800 -- milliseconds

local function isFlame(red, green, blue) return red > 240 and green > 150 and blue < 190 end

local function box(name)
    local x, y, width, height = Zorbelin_GetAreaScreen(name)
    return {x = x, y = y, width = width, height = height}
end

menus.waitForTop("START")
menus.click("startAbout")
menus.waitForTop("ABOUT")
local crest = box("aboutCrest")
play.waitFor("the crest", function() return display.count(crest, isField) > crest.width * crest.height / 3 end)

local place = box("aboutPlace")
play.waitFor("the village's name in the sign's letters", function() return display.count(place, isInk) > 100 end)
display.keep("about_page")

-- Once the movie has run through twice, its flame still sways: it began again.
local candle = box("aboutCandle")
local opened = Zorbelin_GetClockTicks()
play.waitFor("the candle's flame", function() return display.count(candle, isFlame) > 20 end)
play.waitFor("the movie to have run through twice",
    function() return Zorbelin_GetClockTicks() - opened > 2 * CANDLE_MOVIE end)
local function flame() return display.rows(candle.x, candle.y, candle.width, candle.height) end
local before = flame()
play.waitFor("the flame to sway on", function() return display.changedPixels(before, flame(), 60) > 10 end)

-- The song's words, white on the strip that the window keeps under the movie (20 pixels to either side of it, 8
-- below it, 88 high), which none of the movie's dark light reaches.
menus.click("fa5AboutSong")
menus.waitForTop("FA5SONG")
local song = box("fa5SongMovie")
local strip = {x = song.x - 20, y = song.y + song.height + 8, width = song.width + 40, height = 88}
local function isWord(red, green, blue) return red > 150 and green > 150 and blue > 150 end
local function isStrip(red, green, blue) return red < 40 and green < 40 and blue < 40 end
play.waitFor("the strip beneath the song", function() return display.count(strip, isStrip) > strip.width * 20 end)
play.waitFor("the song's words on the strip", function() return display.count(strip, isWord) > 100 end)
display.keep("about_page_song")
menus.click("fa5SongDone")
menus.waitForTop("ABOUT")

menus.click("aboutDone")
menus.waitForTop("START")
play.quitBy(function()
    menus.click("startQuit")
    menus.waitForTop("POPUP_QUIT")
    menus.click("quitConfirm")
end)
