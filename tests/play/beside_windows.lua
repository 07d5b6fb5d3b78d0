-- The front screens beside their windows, under the X server's mouse: on the title, the platform tells which it is,
-- and that no store service is connected; the load screen draws the pointer pressed while its left or right
-- button is held beside its window and takes the middle button and the wheel there for nothing; the movie list
-- takes a right click beside its window for nothing too.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"

local DESKTOP = 3 -- what the platform answers on this system
local BESIDE = {x = 40, y = 40} -- a point of the screen that no window of these screens covers

menus.waitForTop("START")
display.focus()
play.equal(CPlatform:GetPlatformType(), DESKTOP, "the platform")
play.equal(CPlatform:IsPlatformServiceConnected(), false, "the store service")

-- The pointer, pressed and let go, by each of the two buttons.
local function pressedAndLetGo(button)
    local held, after = display.pressAt(BESIDE.x, BESIDE.y, button)
    play.check(held ~= after, ("the pointer looked alike with button %d held and let go"):format(button))
    return held, after
end

menus.click("startLoad")
menus.waitForTop("LOAD")
local heldLeft, letGoLeft = pressedAndLetGo(1)
local heldRight, letGoRight = pressedAndLetGo(3)
play.equal(heldRight, heldLeft, "the pointer held by the right button")
play.equal(letGoRight, letGoLeft, "the pointer let go by the right button")
local chosen = _G.chosenSave
display.send("click 2 click 4 click 5")
play.frames(5)
play.equal(Zorbelin_GetCurrentScreenName(), "LOAD", "the screen after the middle button and the wheel")
play.equal(_G.chosenSave, chosen, "the save chosen after the middle button and the wheel")
menus.click("loadCancel")
menus.waitForTop("START")

menus.click("startMovies")
menus.waitForTop("MOVIES")
display.send("mousemove %d %d click 3", BESIDE.x, BESIDE.y)
play.frames(5)
play.equal(Zorbelin_GetCurrentScreenName(), "MOVIES", "the screen after a right click beside the list")
play.equal(Zorbelin_GetCurrentMovie(), nil, "the movie after a right click beside the list")
menus.click("moviesDone")
menus.waitForTop("START")
play.quit()
