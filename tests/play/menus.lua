-- The sample's title menu and what lies behind its buttons. The second start finds what the first has chosen.
-- display
-- start:
-- start:

local display = require "display"
local menus = require "menus"
local play = require "play"

menus.waitForTop("START")

if play.start == 2 then
    menus.waitForText("Der Keller von Erlenfurt")
    menus.waitForText("Optionen")
    play.equal(Zorbelin_GetINIValue("Program Options", "Display Subtitles", 1), 0, "the subtitles option")

    menus.click("startQuit")
    menus.waitForTop("POPUP_QUIT")
    display.keep("quit")
    play.quitBy(function() menus.click("quitConfirm") end)
end

-- A modal popup dims the screen and keeps clicks from what lies under it, until Escape closes it.
local function sky() return display.brightness(100, 340) end
local bright = play.waitFor("the title picture", function() return sky() > 150 and sky() end)
display.keep("title")

-- Print Screen keeps a picture of the title.
display.focus()
display.send("key Print")
play.waitFor("the screenshot", function() return play.read(play.home("ScrnShot/Tavsh000.png")) end, 60)
menus.click("startAbout")
menus.waitForTop("ABOUT")
play.waitFor("the screen to dim", function() return sky() < bright / 2 end)
display.keep("popup")
menus.click("startQuit")
play.equal(Zorbelin_GetCurrentScreenName(), "ABOUT", "the top menu")
menus.press("escape")
menus.waitForTop("START")
play.waitFor("the screen to brighten", function() return sky() == bright end)

-- A list selects, and scrolls to the rows that are out of sight.
menus.click("startHelp")
menus.waitForTop("HELP")
menus.select("Pausing")
play.equal(_G.helpTopic, 3, "the topic")
menus.select("Menus by keyboard")
play.equal(_G.helpTopic, 3, "the topic after a click below the list")
Zorbelin_ScrollLists(-20)
menus.select("Menus by keyboard")
play.equal(_G.helpTopic, #_G.helpTopics, "the topic")
display.keep("help")
menus.click("helpDone")
menus.waitForTop("START")

-- A button changes an option.
menus.click("startOptions")
menus.waitForTop("OPTIONS")
menus.click("optionsSubtitles")
play.equal(_G.options["Program Options"]["Display Subtitles"], "0", "the subtitles option")

-- A slider sets one of the game's own, here from its middle.
menus.click("optionsMusic")
play.equal(Zorbelin_GetOption(4, 7), 19, "the game's music volume")

-- The language changes: the scripts' labels, and the talk table.
menus.select("Deutsch")
menus.waitForText("Fertig")
menus.waitForText("Optionen")
display.keep("options_german")

-- The options were the options screen's; once done, the title comes back, in German.
menus.click("optionsDone")
menus.waitForTop("START")
menus.waitForText("Der Keller von Erlenfurt")
-- A text that the menus ask for in capitals comes in capitals, its letters beyond ASCII too.
play.equal(Zorbelin_FetchString(play.strrefOf("Auswählen"), 1), "AUSWÄHLEN", "a text in capitals")
