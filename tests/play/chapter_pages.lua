-- The chapter screen as a script opens it, by clicks and keys: a click or a right click on the page changes nothing
-- but the pointer, drawn pressed while the button is held;
-- Again starts the text climbing anew, Print Screen keeps a picture and Return leaves for the world. A text screen
-- whose table marks it an epilogue shows its pictures in turn under the text, and Escape leaves it.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local PATIENCE = 600 -- frames
local PICTURES_PATIENCE = 3000 -- frames: a picture stays for fourteen seconds of the game's updates
local ON_THE_PAGE = {x = 512, y = 400}

quest.begin()
C:Eval('TextScreen("CHPTXT1")', FIGHTER)
menus.waitForTop("CHAPTER")
play.check(_G.chapterText():find("keeps its books badly", 1, true), "the chapter's text is " .. _G.chapterText())

local began = _G.text_CHAPTERSCROLL_timeStart
for _, button in ipairs({1, 3}) do
    local held, after = display.pressAt(ON_THE_PAGE.x, ON_THE_PAGE.y, button)
    play.check(held ~= after, ("the pointer looked alike with button %d held on the page and let go"):format(button))
end
menus.waitForTop("CHAPTER")
play.equal(_G.text_CHAPTERSCROLL_timeStart, began, "the text's start after clicks on the page")
play.waitFor("the text to climb", function() return _G.chapterScrollOffset() > 0 end, PATIENCE)
menus.click("chapterReplay")
play.check(_G.text_CHAPTERSCROLL_timeStart > began, "Again did not start the text anew")

display.send("key Print")
play.waitFor("the picture kept", function() return play.read(play.home("ScrnShot/Tavsh000.png")) end, PATIENCE)
display.send("key Return")
menus.waitForTop("WORLD_ACTIONBAR")

C:Eval('TextScreen("FREPILOG")', FIGHTER)
menus.waitForTop("EPILOGUE")
play.check(_G.chapterText():find("The ford ran low", 1, true), "the epilogue's text is " .. _G.chapterText())
play.equal(_G.epilogueImage, "WORLDMAP", "the epilogue's first picture")
play.waitFor("the next picture", function() return _G.epilogueImage == "HAMLET" end, PICTURES_PATIENCE)
display.keep("chapter_pages_epilogue")
display.send("key Escape")
menus.waitForTop("WORLD_ACTIONBAR")
play.quit()
