-- The hint of a first start: with the option that says it has not yet been shown, the title opens with it, and once
-- it has been read the option says so, and the next start goes straight to the title.
-- start: --set "Game Options" "One Time Popup" 0
-- start:

local menus = require "menus"
local play = require "play"

local HINT = "New to the ford? How to Play tells what the mouse and the keys do, and Space pauses the game at any time."

if play.start == 1 then
    menus.waitForTop("POPUP_INFO")
    play.check(menus.waitForText(HINT), "the hint's text")
    play.equal(Zorbelin_GetINIValue("Game Options", "One Time Popup", 0), 1, "the option once the hint is shown")
    menus.click("popupInfoDone")
    menus.waitForTop("START")
    play.quit()
end

menus.waitForTop("START")
play.frames(30)
play.equal(Zorbelin_GetCurrentScreenName(), "START", "the top menu of the next start")
play.quit()
