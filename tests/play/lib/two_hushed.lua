-- For the play test of a villager whom the host's lines let speak or not: the acolyte's words of mending, in their
-- place of her voice, and how many times the message log has them.

local log = require "log"
local play = require "play"

local two_hushed = {}

two_hushed.LINE = "Ford and dawn, make this pilgrim whole."
two_hushed.PLACE = 30 -- of her voice
two_hushed.QUIET = 120 -- frames: long after a line that she says would be in the log

function two_hushed.times() return log.linesWith(two_hushed.LINE) end

-- Until the log has her words so many times; then as many frames again as she would take to say them once more.
function two_hushed.awaitTimes(count, what)
    play.waitFor(what, function() return two_hushed.times() >= count end, 600)
    play.frames(two_hushed.QUIET)
    play.equal(two_hushed.times(), count, "the times the log has her words, after " .. what)
end

return two_hushed
