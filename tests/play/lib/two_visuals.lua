-- For the play test of a visual effect that a script line starts on one machine of a session and the other shows
-- too: a patch of the view about a member's feet, and how many of its pixels take the colour of the burst's sparks.

local display = require "display"
local play = require "play"
local together = require "together"

local two_visuals = {}

two_visuals.BURST = "LAMPBRST" -- the lamp's burst of sparks, some half a second long
two_visuals.SEEN = 60 -- pixels of the sparks, over what the patch shows of their colour by itself
local CHANGED = 90 -- of red, green and blue together, for a pixel to count as changed

-- The view centred on the member of that portrait, with the pointer away from the patch and from the edges, which
-- scroll; the patch about the feet, with room above for a picture raised off the ground.
local PATCH = {left = 64, above = 112, width = 128, height = 160}
function two_visuals.patch()
    local width, height = Zorbelin_GetScreenSize()
    return display.rows(math.floor(width / 2) - PATCH.left, math.floor(height / 2) - PATCH.above, PATCH.width,
        PATCH.height)
end

function two_visuals.centreOn(portrait)
    Zorbelin_OnPortraitDblClick(portrait)
    local width, height = Zorbelin_GetScreenSize()
    Zorbelin_HoverMouseOver(math.floor(width / 4), math.floor(height / 4))
    -- The view may glide there over some frames: it has come to rest once a look is as the one before.
    local last = two_visuals.patch()
    play.waitFor("the view to rest on the feet", function()
        play.frames(3)
        local now = two_visuals.patch()
        local moved = display.changedPixels(last, now, CHANGED)
        last = now
        return moved < 20
    end, 200)
end

-- The burst's sparks, of a white-hot yellow that dims to orange: red at its full, green behind it, blue further.
local function isSpark(red, green, blue) return red >= 220 and green >= 140 and blue + 20 <= green end

-- The pixels of the patch that are the sparks' colour now and were not in the look before.
function two_visuals.sparks(before)
    local now, sparks = two_visuals.patch(), 0
    for row, pixels in ipairs(now) do
        local was = before[row]
        for at = 1, #pixels - 3, 4 do
            local blue, green, red = pixels:byte(at, at + 2)
            if isSpark(red, green, blue) and not isSpark(was:byte(at + 2), was:byte(at + 1), was:byte(at)) then
                sparks = sparks + 1
            end
        end
    end
    return sparks
end

-- What the patch shows of that colour by itself over a second, from the members' breath and the day's light: the
-- most of a few looks.
function two_visuals.stillness(before)
    local most = 0
    for _ = 1, 6 do
        play.frames(5)
        most = math.max(most, two_visuals.sparks(before))
    end
    return most
end

-- Until the burst shows in the patch, looked at every frame, and then until it has played out and is gone.
function two_visuals.seeTheBurst(before, still)
    local most = play.waitFor("the burst about the feet", function()
        local sparks = two_visuals.sparks(before)
        return sparks > still + two_visuals.SEEN and sparks
    end, 600)
    play.waitFor("the burst gone", function() return two_visuals.sparks(before) <= still end, 600)
    return most
end

-- ---- Words floated at a point of the world

-- A wide patch above the member's feet, above the heads of the party beside the member, with the view centred on them.
local ABOVE = {left = 180, above = 230, width = 360, height = 150}
local function above()
    local width, height = Zorbelin_GetScreenSize()
    return display.rows(math.floor(width / 2) - ABOVE.left, math.floor(height / 2) - ABOVE.above, ABOVE.width,
        ABOVE.height)
end

two_visuals.ABOVE_THE_FEET = 160 -- world pixels up from the feet, in the middle of that patch

function two_visuals.wordsBefore()
    local before = above()
    local most = 0
    for _ = 1, 6 do
        play.frames(5)
        most = math.max(most, display.changedPixels(before, above(), CHANGED))
    end
    return before, most
end

-- Until words show in the patch, and then until they have faded.
function two_visuals.seeTheWords(before, still)
    local most = play.waitFor("the words above the feet", function()
        local changed = display.changedPixels(before, above(), CHANGED)
        return changed > still + two_visuals.SEEN and changed
    end, 600)
    display.keep("two_visuals_words_" .. together.me)
    play.waitFor("the words gone", function() return display.changedPixels(before, above(), CHANGED) <= still end, 3000)
    return most
end

return two_visuals
