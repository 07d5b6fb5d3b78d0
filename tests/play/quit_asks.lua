-- Quitting from the title, by the X server's mouse, with the options set to confirm everything: once the quit has
-- been confirmed, the title asks once more over everything; staying takes the question away and leaves the title as
-- it was, and the second answer to leave ends the program.
-- display
-- start: --set "Game Options" "Over Confirm Everything" 1

local display = require "display"
local menus = require "menus"
local play = require "play"

-- The question's panel, in the middle of a screen of 1024 by 768: its corner, and its two buttons' middles.
local PANEL = {x = 302, y = 299}
local QUIT, STAY = {x = PANEL.x + 120, y = PANEL.y + 125}, {x = PANEL.x + 300, y = PANEL.y + 125}
local function sky() return display.brightness(PANEL.x + 18, PANEL.y + 21) end

local function confirmQuit()
    display.click("startQuit")
    menus.waitForTop("POPUP_QUIT")
    display.click("quitConfirm")
    menus.waitForTop("START")
end

menus.waitForTop("START")
display.focus()
local bright = play.waitFor("the title picture", function() return sky() > 150 and sky() end)

-- The first confirmation asks again, and the title takes no click while it does.
confirmQuit()
play.waitFor("the question once more", function() return sky() < bright / 2 end)
display.keep("quit_asks")
display.click("startAbout")
play.frames(10)
play.equal(Zorbelin_GetCurrentScreenName(), "START", "the top menu under the question")

-- Staying.
display.send("mousemove %d %d click 1", STAY.x, STAY.y)
play.waitFor("the question to go", function() return sky() == bright end)
play.equal(Zorbelin_GetCurrentScreenName(), "START", "the top menu once staying")

-- Leaving.
confirmQuit()
play.waitFor("the question once more", function() return sky() < bright / 2 end)
play.quitBy(function() display.send("mousemove %d %d click 1", QUIT.x, QUIT.y) end)
