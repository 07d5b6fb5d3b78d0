-- The title's movie list, by clicks: it names only the movies already seen that the game describes, plays the one
-- chosen and comes back to the list when it is over, offers the credits, and leaves for the title again. The player's
-- options hold two movies seen before: the maze's first darkening, and one that the game has no title for.
-- sample: sample3
-- start: --set MOVIES MAZE1 1 --set MOVIES NOSUCH 1

local menus = require "menus"
local play = require "play"

local MAZE = "Into the Maze"

local function listed()
    local rows = {}
    for _, row in ipairs(_G.list_GUIMOVIE_0_0 or {}) do rows[#rows + 1] = row.description .. "=" .. row.movieCode end
    return table.concat(rows, ",")
end

menus.waitForTop("START")
menus.click("startMovies")
menus.waitForTop("MOVIES")
-- The campaign counts its credits as seen from its first start, but has no title for them either; the maze's way out
-- has a title, but has not been seen.
play.equal(listed(), MAZE .. "=MAZE1", "the movies listed")
play.check(not Zorbelin_IsItemEnabled(menus.item("moviesPlay")), "Play before a movie is chosen")

menus.select(MAZE)
play.waitFor("Play to be offered", function() return Zorbelin_IsItemEnabled(menus.item("moviesPlay")) end, 30)
menus.click("moviesPlay")
play.waitFor("the maze's movie", function() return Zorbelin_GetCurrentMovie() == "MAZE1" end, 120)
play.check(not Zorbelin_IsMenuOnStack("MOVIES"), "the list stays open under the movie")
menus.waitForTop("MOVIES")
play.equal(listed(), MAZE .. "=MAZE1", "the movies listed after it")

-- The campaign's credits are a movie that this game lacks: the list stays.
menus.click("moviesCredits")
play.frames(10)
play.equal(Zorbelin_GetCurrentScreenName(), "MOVIES", "the menu after the credits were asked for")

menus.click("moviesDone")
menus.waitForTop("START")
play.check(menus.item("startMovies"), "the title's buttons again")
play.quit()
