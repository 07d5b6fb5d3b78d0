-- The village's sign, read by a click: its words float over it, and, with the game's option to write floating words
-- into the log too, the log has them; clicked again while they still float, the same words float on over it.
-- display
-- start: --set "Game Options" "Duplicate Floating Text" 1

local display = require "display"
local log = require "log"
local play = require "play"
local quest = require "quest"

local WORDS = "Alder Ford. Travellers are welcome at the inn; the old cellar is not for visitors."
local PATIENCE = 60 -- frames
local SHOWN = 100 -- white pixels: the words, seen

-- The white of floating words, in a wide band about the sign: nothing else about it is so white.
local around
local function wordsShown()
    return display.count(around, function(red, green, blue) return red > 240 and green > 240 and blue > 240 end)
end

quest.begin()
Zorbelin_LookAtObjectInWorld("Sign")
play.frames(5)
local sign = play.screenPointOf("Sign")
around = {x = math.max(sign.x - 300, 0), y = math.max(sign.y - 120, 0), width = 600, height = 160}
display.send("mousemove %d %d", 900, 120)
play.frames(5)
local bare = wordsShown()
play.check(not log.said(WORDS), "the log has the sign's words before anybody read it")

play.clickOn("Sign")
play.waitFor("the sign's words in the log", function() return log.linesWith(WORDS) == 1 end, PATIENCE)
display.send("mousemove %d %d", 900, 120)
play.waitFor("the sign's words over it", function() return wordsShown() > bare + SHOWN end, PATIENCE)
display.keep("sign_read")
play.clickOn("Sign")
play.waitFor("the sign's words in the log again", function() return log.linesWith(WORDS) == 2 end, PATIENCE)
display.send("mousemove %d %d", 900, 120)
play.frames(5)
play.check(wordsShown() > bare + SHOWN, "the sign's words do not float on over it")
play.quit()
