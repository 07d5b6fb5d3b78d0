-- What the menus' scripts find and measure on the help page: an item by name, a list's height, a scroll to a given
-- top, the height of a text and an item grown to its text, a button found by its picture, and a click on the middle
-- of the screen, which lands on the title's load button.

local menus = require "menus"
local play = require "play"

menus.waitForTop("START")
menus.click("startHelp")
menus.waitForTop("HELP")

-- A known name gives the same item that the tests' finder gives; an unknown one a handle that is not nil.
play.equal(Zorbelin_FindUIItemByName("helpList"), Zorbelin_GetMenuItemByName("helpList"), "the list by name")
play.check(Zorbelin_FindUIItemByName("noSuchItem") ~= nil, "an unknown name gives a handle")
play.equal(Zorbelin_GetMenuItemByName("noSuchItem"), nil, "the tests' finder of an unknown name")

-- Thirteen topics of 32 pixels each; an unknown list measures as nothing at all.
play.equal(Zorbelin_GetListHeight("helpList"), #_G.helpTopics * 32, "the list's height")
play.equal(select("#", Zorbelin_GetListHeight("noSuchItem")), 0, "the results for an unknown list")

-- Scrolled past its end, the list stops with its last row in sight, and a click there picks the last topic, while the
-- first rows have gone out of sight above; scrolled back to the top, it is the other way round.
Zorbelin_SetScrollTop("helpList", 10000)
play.frames()
menus.select("Menus by keyboard")
play.equal(_G.helpTopic, #_G.helpTopics, "the topic after scrolling to the end")
menus.select("Pausing")
play.equal(_G.helpTopic, #_G.helpTopics, "the topic after a click on a row scrolled out of sight")
Zorbelin_SetScrollTop("helpList", 0)
play.frames()
menus.select("Pausing")
play.equal(_G.helpTopic, 3, "the topic after scrolling back")
menus.select("Menus by keyboard")
play.equal(_G.helpTopic, 3, "the last topic, out of sight")

-- A one-word title takes one line; the topic's text, at the help page's width, several of them, and more when the
-- width is halved. With the zoom asked for, the text size option scales the point size, the fraction cut off.
local text = Zorbelin_FetchString(_G.helpTopics[_G.helpTopic].text)
local line = Zorbelin_GetContentHeight("STONESML", 382, "Pausing", 16, 0, 0)
local full = Zorbelin_GetContentHeight("STONESML", 382, text, 16, 0, 0)
local half = Zorbelin_GetContentHeight("STONESML", 191, text, 16, 0, 0)
play.check(line > 0 and full > line and full % line == 0, ("a line of %d and the text's %d"):format(line, full))
play.check(half > full, ("%d at half the width, against %d"):format(half, full))
-- The text size stands at its default of 114 percent: 16 points become 18.
play.equal(Zorbelin_GetContentHeight("STONESML", 382, text, 16, 0, 1), Zorbelin_GetContentHeight("STONESML", 382, text, 18, 0, 0),
           "the text's height with the zoom")

-- The text item grows or shrinks to its lines, leaving a scroll bar's room at its side.
local x, y, w, h = Zorbelin_GetArea("helpText")
play.equal(h, 260, "the text's height as the menu has it")
Zorbelin_ScaleToText("helpText")
local _, _, scaledW, scaled = Zorbelin_GetArea("helpText")
play.equal(scaledW, w, "the text's width")
play.check(scaled >= full and scaled % line == 0 and scaled ~= 260, ("the text grown to %d"):format(scaled))
Zorbelin_SetArea("helpText", x, y, w, h)

-- The done button is the one that shows the button picture's second sequence, found before the title's buttons
-- under the page, which show its first; a picture that nothing shows finds nothing.
local done = Zorbelin_GetMenuItemByName("helpDone")
play.equal(Zorbelin_FindItemWithBam("BUTTON", 1), done, "the button by its picture")
play.equal(Zorbelin_FindItemWithBam("BUTTON"), done, "the button by its picture in any sequence")
local under = Zorbelin_FindItemWithBam("BUTTON", 0)
play.check(under ~= nil and under ~= done, "a title button under the page")
play.equal(Zorbelin_FindItemWithBam("button", 1), done, "the picture's name in small letters")
play.equal(Zorbelin_FindItemWithBam("NOPICTUR"), nil, "a picture that nothing shows")
Zorbelin_ClickItem(Zorbelin_FindItemWithBam("BUTTON", 1))
menus.waitForTop("START")

-- A click on the middle of the screen lands on the title's load button, and the installation's saved games are there
-- to be loaded.
play.check(game:HasSaveGames(), "the installation has saved games")
Zorbelin_ClickScreen()
play.frames(2)
play.equal(table.concat({Zorbelin_GetMousePosition()}, " "), "512 384", "where the click went")
menus.waitForTop("LOAD")
menus.click("loadCancel")
menus.waitForTop("START")

play.quitBy(function() menus.click("startQuit") menus.click("quitConfirm") end)
