-- The title's movie list with real clicks and keys, once the ferryman's song has been seen: the song plays from it
-- and a click ends it, a click beside the list changes nothing, Print Screen keeps a picture, and Escape or Return goes
-- back to the title.
-- display
-- start: --set MOVIES FRSONG 1

local display = require "display"
local menus = require "menus"
local play = require "play"

local SONG, TITLE = "FRSONG", "The Ferryman's Song"
local PATIENCE = 300 -- frames
local BESIDE_THE_LIST = {x = 60, y = 60}

menus.waitForTop("START")
display.focus()
display.click("startMovies")
menus.waitForTop("MOVIES")
play.equal(#(_G.list_GUIMOVIE_0_0 or {}), 1, "the movies listed")
play.equal(_G.list_GUIMOVIE_0_0[1].description, TITLE, "the movie listed")

menus.select(TITLE)
play.waitFor("Play to be offered", function() return Zorbelin_IsItemEnabled(menus.item("moviesPlay")) end, 30)
display.click("moviesPlay")
play.waitFor("the song", function() return Zorbelin_GetCurrentMovie() == SONG end, PATIENCE)
display.send("click 1")
play.waitFor("the song to end", function() return Zorbelin_GetCurrentMovie() == nil end, PATIENCE)
menus.waitForTop("MOVIES")

display.send("mousemove %d %d click 1", BESIDE_THE_LIST.x, BESIDE_THE_LIST.y)
menus.waitForTop("MOVIES")
display.send("key Print")
play.waitFor("the picture kept", function() return play.read(play.home("ScrnShot/Tavsh000.png")) end, PATIENCE)
display.send("key Escape")
menus.waitForTop("START")

-- Return leaves as Escape does.
display.click("startMovies")
menus.waitForTop("MOVIES")
display.send("key Return")
menus.waitForTop("START")
play.quit()
