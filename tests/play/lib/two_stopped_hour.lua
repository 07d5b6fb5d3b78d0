-- For the play test of the stopped hour in a session: where the client's character is sent while it stands, and how
-- each machine sees the hour stop.

local display = require "display"

local two_stopped_hour = {}

two_stopped_hour.STEP = {x = -160, y = 24} -- across the green from where the client's character stands
two_stopped_hour.LOOKS = 120 -- looks at her, some 10 frames each: a walk across the green

-- How green the view is: over a grid of points of the world's part of the screen, the mean of how far green stands
-- above red and blue. The grass makes it green; the stopped hour greys the picture for the drinker's player.
function two_stopped_hour.greenness()
    local sum, count = 0, 0
    for y = 40, 640, 40 do
        for x = 40, 880, 40 do
            local red, green, blue = display.color(x, y)
            sum, count = sum + green - (red + blue) / 2, count + 1
        end
    end
    return sum / count
end

-- The ring that a chosen member wears at her feet, with the view on her, as `session.whereStands` leaves it: its
-- green pixels about the middle of the screen. One whom the stopped hour holds cannot be chosen, and wears none.
local ABOUT_HER_FEET = {x = 452, y = 330, width = 120, height = 100}
local function ringGreen(red, green, blue) return green >= 90 and red < 40 and blue < 40 end

function two_stopped_hour.wearsRing() return display.count(ABOUT_HER_FEET, ringGreen) > 0 end

return two_stopped_hour
