-- The host of play.two_asks: a new game with a player who joins it, whose script lines, typed into her console, ask
-- this machine for what only the host may start. A movie that her line starts plays here, and there once the host
-- has told her machine of it; once the innkeeper has shown her character down to the cellar alone, a line of hers
-- that forces the party to gather is the host's to carry out, a few seconds later: it takes her over to bring her to
-- Hale.
-- display

local log = require "log"
local play = require "play"
local session = require "session"
local together = require "together"
local two_asks = require "two_asks"
local two_orders = require "two_orders"
local two_travel = require "two_travel"

local HALE = 0 -- the host's character, by its portrait
local AREA_TRANSITION, DIALOG = 1, 2 -- the client's permissions: of leading the party out, and of talking

session.hostNewGame({AREA_TRANSITION, DIALOG})
two_travel.walk(HALE, "Hale", two_travel.BY_THE_CELLAR_DOOR)
together.tell("host_by_the_inn")
together.await("client_in_the_world", 3600)

-- The client's movie plays here.
play.equal(Zorbelin_GetCurrentMovie(), nil, "the movie before the client's line")
together.tell("host_shows_no_movie")
play.waitFor("the client's movie", function() return Zorbelin_GetCurrentMovie() == two_asks.DREAM end,
    two_asks.MOVIE_FRAMES)
play.waitFor("the movie to end", function() return Zorbelin_GetCurrentMovie() == nil end, two_asks.MOVIE_FRAMES)
play.waitFor("the village once the movie is over", function() return e:GetActiveEngine() == worldScreen end,
    two_asks.MOVIE_FRAMES)
-- The movie holds the world still until both machines have seen it end.
two_orders.goOn()
together.tell("host_saw_the_movie")
together.await("client_saw_the_movie", 3600)

-- Hale waits by the inn, and the innkeeper shows Clio down to the cellar; the forced move that her next line asks for
-- is carried out here a few seconds later: this machine takes her over to bring her to Hale, and says so.
together.await("client_in_the_cellar", 7200)
local asked = log.linesWith(two_asks.SEIZED)
together.await("client_forced_the_move", 3600)
play.waitFor("Clio taken over", function() return log.linesWith(two_asks.SEIZED) > asked end, 600)
-- She asked for the cellar, but the party gathers where Hale stands: she comes up from it to him.
two_travel.arrive({"Clio"}, two_travel.BY_THE_CELLAR_DOOR, "the village by Hale")
together.tell("host_took_clio_over")
together.await("client_saw_her_taken_over", 3600)
