-- The pause of the campaign of engine mode 3, by the space bar: the game stands still, and its word stands in the
-- middle of the view for as long as the pause lasts; the space bar again lets the game go on, and the word goes.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local play = require "play"

local WORD = {x = 486, y = 373, width = 54, height = 24} -- where the word stands on the screen
local CHANGED = 60 -- in red, green and blue together: a pixel that the word changes
local SHOWN = 300 -- pixels

local function paused() return worldScreen:CheckIfPaused() end

local function word() return display.rows(WORD.x, WORD.y, WORD.width, WORD.height) end

campaign_start.newGame("Stiller")
play.frames(20)
display.focus()
display.send("mousemove %d %d", 1000, 40)
play.frames(5)
local bare = word()
display.send("key space")
play.waitFor("the pause", paused, 60)
play.waitFor("the word of the pause", function() return display.changedPixels(bare, word(), CHANGED) > SHOWN end, 60)
display.keep("campaign_paused")
display.send("key space")
play.waitFor("the game to go on", function() return not paused() end, 60)
play.waitFor("the word to go", function() return display.changedPixels(bare, word(), CHANGED) < SHOWN / 3 end, 60)
play.quit()
