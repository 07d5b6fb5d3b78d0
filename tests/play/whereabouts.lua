-- Where in the area the view looks, asked at the console as a player finds his way about: the world screen's line
-- floats the area's name and the point just below the middle of the view, in white on a box, and goes again.
-- display
-- start: --set "Game Options" "Cheats" 1

local cheat_console = require "cheat_console"
local display = require "display"
local play = require "play"
local quest = require "quest"

-- Where the words' box stands, below the middle of the screen, where the view's middle is.
local WORDS = {x = 440, y = 415, width = 145, height = 16}

local function isWhite(red, green, blue) return red > 215 and green > 215 and blue > 215 end
local function white() return display.count(WORDS, isWhite) end

quest.begin()
display.send("mousemove %d %d", 1000, 40)
play.frames(5)
local before = white()
cheat_console.run("worldScreen:GenerateLocationMessage(-1, -1)")
play.waitFor("the words of where the view looks", function() return white() > before + 150 end, 120)
display.keep("whereabouts")
play.waitFor("the words to go", function() return white() < before + 50 end, 900)
play.quit()
