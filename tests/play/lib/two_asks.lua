-- For the play test of what a client's script lines ask of the host: the movie that they start, and the place in the
-- cellar that they send the party to.

local play = require "play"
local two_travel = require "two_travel"

local two_asks = {}

two_asks.DREAM = "DREAM" -- the movie of the waking dream, a second and a half long
two_asks.MOVIE_FRAMES = 900 -- far more than the movie and the host's word of it take
two_asks.CELLAR, two_asks.DOWN_THE_STAIRS = "CELLAR", {x = 462, y = 385}
two_asks.SEIZED = "Control of the character is seized." -- the log's word when the host takes a character over
two_asks.SHOW_THE_WAY = "Show us the way down to the cellar." -- what one asks the innkeeper

-- Whether the member of that portrait stands in the village by Hale, where he waits by the cellar door: the view goes
-- to her when her portrait is double-clicked, into the area where she is, and Hale is found about the door there.
function two_asks.besideHale(portrait)
    Zorbelin_OnPortraitDblClick(portrait)
    play.frames(3)
    return play.standsNear("Hale", two_travel.BY_THE_CELLAR_DOOR)
end

return two_asks
