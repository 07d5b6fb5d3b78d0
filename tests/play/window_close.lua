-- The window closed as its close button closes it, in the world: the program ends in good order and keeps where its
-- window was and how big, which the next start finds.
-- display
-- start:
-- start:

local display = require "display"
local play = require "play"
local quest = require "quest"

local width, height = Zorbelin_GetScreenSize()

if play.start == 1 then
    play.equal(Zorbelin_GetINIValue("Window", "w", -1), -1, "the window's width kept before the first close")
    quest.begin()
    play.quitBy(display.closeWindow)
end

play.equal(Zorbelin_GetINIValue("Window", "w", -1), width, "the window's width kept")
play.equal(Zorbelin_GetINIValue("Window", "h", -1), height, "the window's height kept")
play.quit()
