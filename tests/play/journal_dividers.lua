-- The journal draws a brass line under each row of its list: the errand that the elder gives is one row, with its line
-- beneath it.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local ROW = 32 -- pixels, as the journal's list has them
local LINE = 2 -- pixels high, the divider's brass

local function isBrass(red, green, blue) return red > 120 and green > 90 and blue < 100 and red > blue + 60 end

quest.begin()
quest.accept()
display.focus()
display.send("key j")
menus.waitForTop("JOURNAL")
play.waitFor("the errand in the list", function() return #_G.journalRows() == 1 end, 60)
local x, y, width = Zorbelin_GetAreaScreen("journalList")
-- Under the row, and nowhere under where a second row would be.
local under = {x = x, y = y + ROW - 12, width = width, height = 12}
local below = {x = x, y = y + 2 * ROW - 12, width = width, height = 12}
play.waitFor("the line under the row", function() return display.count(under, isBrass) > width * LINE / 2 end, 60)
play.equal(display.count(below, isBrass), 0, "pixels of brass where no second row is")
display.keep("journal_dividers")
play.quit()
