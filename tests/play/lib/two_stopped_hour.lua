-- For the play test of the stopped hour in a session: where the client's character is sent while it stands, and how
-- each machine sees the hour stop.

local display = require "display"

local two_stopped_hour = {}

two_stopped_hour.STEP = {x = -160, y = 24} -- across the green from where the client's character stands
two_stopped_hour.LOOKS = 120 -- looks at her, some 10 frames each: a walk across the green

-- The ring that a chosen member wears at her feet, with the view on her, as `session.whereStands` leaves it: its
-- green pixels about the middle of the screen. One whom the stopped hour holds cannot be chosen, and wears none.
local ABOUT_HER_FEET = {x = 452, y = 330, width = 120, height = 100}
local function ringGreen(red, green, blue) return green >= 90 and red < 40 and blue < 40 end

function two_stopped_hour.wearsRing() return display.count(ABOUT_HER_FEET, ringGreen) > 0 end

return two_stopped_hour
