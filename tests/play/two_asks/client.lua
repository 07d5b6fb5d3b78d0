-- The client of play.two_asks: it joins the host's game, and its script lines, typed into the console, ask the host
-- for a movie, which plays there and then here; and for a forced move of the party, for which the host takes over
-- this player's character, shown down to the cellar by the innkeeper, a few seconds later, and brings her up to its
-- own; the pointer over her then names her by her own name, without her hit points.
-- display

local cheat_console = require "cheat_console"
local log = require "log"
local menus = require "menus"
local play = require "play"
local session = require "session"
local talk = require "talk"
local together = require "together"
local two_asks = require "two_asks"
local two_travel = require "two_travel"

local CLIO = 1 -- this player's character, by its portrait
local FILE_NAME = "Brann" -- the name of the character whose file she was made from

session.joinByAddress()
together.tell("client_in_the_world")

-- A movie that this player's line starts is the host's to show first: it plays there, and here once the host has
-- said so.
together.await("host_shows_no_movie", 7200)
cheat_console.run(('C:Eval("StartMovie(\\"%s\\")", %d)'):format(two_asks.DREAM, CLIO))
play.waitFor("the movie", function() return Zorbelin_GetCurrentMovie() == two_asks.DREAM end, two_asks.MOVIE_FRAMES)
play.waitFor("the movie to end", function() return Zorbelin_GetCurrentMovie() == nil end, two_asks.MOVIE_FRAMES)
play.waitFor("the village once the movie is over", function() return e:GetActiveEngine() == worldScreen end,
    two_asks.MOVIE_FRAMES)
together.tell("client_saw_the_movie")
together.await("host_saw_the_movie", 3600)

-- The innkeeper shows this player's character down to the cellar alone; the forced move that her line asks of the
-- host comes a few seconds on, when the host takes her over to bring her to its character.
together.await("host_by_the_inn", 7200)
talk.to("innkeep", CLIO)
talk.answer(two_asks.SHOW_THE_WAY)
menus.waitForTop("WORLD_ACTIONBAR")
two_travel.arrive({"Clio"}, two_travel.CELLAR_ARRIVAL, "the cellar")
together.tell("client_in_the_cellar")
local asked = log.linesWith(two_asks.SEIZED)
cheat_console.run(('C:Eval("LeaveAreaLUAPanic(\\"%s\\",\\"\\",[%d.%d],0)", %d)'):format(two_asks.CELLAR,
    two_asks.DOWN_THE_STAIRS.x, two_asks.DOWN_THE_STAIRS.y, CLIO))
together.tell("client_forced_the_move")
play.waitFor("Clio taken over", function() return log.linesWith(two_asks.SEIZED) > asked end, 600)
-- The party gathers where the host's character stands, so the host brings her up to him by the cellar door, and the
-- view here goes with her.
play.waitFor("Clio beside Hale", function() return two_asks.besideHale(CLIO) end, 8)
-- She is the host's now, and so are her hit points, which the pointer over her no longer shows: it names her alone, by
-- the name this player gave her, not by the one of the file she was brought in from.
local at = play.whereNear("Clio", two_travel.BY_THE_CELLAR_DOOR, 3)
if not at then
    play.check(not play.whereNear(FILE_NAME, two_travel.BY_THE_CELLAR_DOOR, 3), "the pointer names her " .. FILE_NAME)
    error("the pointer finds her nowhere by Hale")
end
play.whoIsAt(at)
play.equal(_G.currentCharacterTooltip, "Clio", "her tooltip once the host has her")
together.tell("client_saw_her_taken_over")
together.await("host_took_clio_over", 3600)
