-- The closing pictures that a script sends the player to: each stands on black for its time, a click or a key cuts it
-- short, though not the first one while much of its time is still to run. Then the title comes back, and the next
-- time the pictures run again from the first.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"

local MARK = {255, 220, 140} -- the flame in the middle of the maker's mark
local FORD = {236, 236, 250} -- the moonlit bar in the middle of the ford by night

local function middle() return {display.color(512, 384)} end

local function shows(color)
    local shown = middle()
    for part = 1, 3 do
        if math.abs(shown[part] - color[part]) > 12 then return false end
    end
    return true
end

local function waitToShow(what, color)
    play.waitFor(what, function() return shows(color) end, 120)
    local red, green, blue = display.color(8, 8)
    play.equal(red + green + blue, 0, "the corner round " .. what)
end

local function continueInTheVillage()
    menus.click("startContinue")
    menus.waitForTop("WORLD_ACTIONBAR")
    play.frames(30)
    display.focus()
end

local function sendToTheClosingPictures()
    C:Eval("SwitchToStartScreen()", 0)
    play.waitFor("the closing pictures", function() return Zorbelin_GetCurrentScreenName() == "" end, 120)
end

menus.waitForTop("START")
continueInTheVillage()
sendToTheClosingPictures()
waitToShow("the maker's mark", MARK)

-- Too early for a click: the mark stays.
display.send("mousemove 512 384")
display.send("click 1")
play.frames(30)
play.check(shows(MARK), "the click cut the first picture with most of its time to run")

-- Once its time is mostly spent, a click goes on to the next.
play.frames(120)
display.send("click 1")
waitToShow("the ford by night", FORD)

-- A key ends the last one, and the title comes back.
display.send("key Return")
menus.waitForTop("START")

-- The next time the table is read again, and a key and a click cut it as well. Print Screen keeps a picture of it.
continueInTheVillage()
sendToTheClosingPictures()
waitToShow("the maker's mark", MARK)
display.send("key Print")
play.waitFor("the screenshot", function() return play.read(play.home("ScrnShot/Tavsh000.png")) end, 60)
play.check(shows(MARK), "the mark went with the screenshot")
play.frames(120)
display.send("key Escape")
waitToShow("the ford by night", FORD)
display.send("mousemove 512 384")
display.send("click 3")
menus.waitForTop("START")
play.quit()
