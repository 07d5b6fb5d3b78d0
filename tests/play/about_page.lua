-- The title's About page: the village's crest, a mosaic on a texture page, and the village's name in the letters of
-- a picture font, each letter a frame on a page of its own.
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

menus.click("aboutDone")
menus.waitForTop("START")
play.quitBy(function()
    menus.click("startQuit")
    menus.waitForTop("POPUP_QUIT")
    menus.click("quitConfirm")
end)
