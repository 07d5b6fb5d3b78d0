-- For the play test of a host's script lines that change what the client's character carries: a look into a member's
-- pack, by its inventory, for the slot that holds a thing.

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local play = require "play"

local two_given = {}

-- The draughts that the host's lines give, swap and change in the client's pack.
two_given.GIVEN, two_given.SWAPPED, two_given.CHANGED = "POTWOAD", "POTRAT", "POTDRED"

-- The pouch that the host's line gives, and the glowing draught that the draught of dread becomes in it.
two_given.POUCH, two_given.GLOWING = "POUCH", "POTGLOW"

-- The familiar that a scroll of the faithful friend calls up, and the open ground where the host's character reads it.
two_given.FAMILIAR, two_given.FAMILIAR_GROUND = "Whisker", {x = 900, y = 640}

-- Where the host's line moves the client's character, from where she stands: across the green, in world pixels.
two_given.STEP = {x = -160, y = 24}

-- A fade to black and back, in game ticks; the screen is dark below a fifth of its light, and light again above four
-- fifths.
two_given.FADE_TICKS = 20
two_given.DARK, two_given.LIGHT = 0.2, 0.8

-- The well and the ground about it, with the view on the well, whose pixels stand still until the view shakes; the
-- view, bright as a flash of lightning makes it, of the brightest 765 for a pixel on average; and how many of the
-- well's pixels move when it shakes.
local ROOF = {x = 360, y = 260, width = 200, height = 120}
local VIEW = {x = 40, y = 40, width = 820, height = 600} -- clear of the portraits and the action bar
two_given.FLASHED, two_given.SHAKEN = 700, 500

function two_given.roof() return display.rows(ROOF.x, ROOF.y, ROOF.width, ROOF.height) end

function two_given.brightness()
    local sum, count = display.light(VIEW, 8)
    return sum / count
end

-- The well's pixels once the view has come to rest on it: two looks a few frames apart that differ in a few pixels.
function two_given.settledRoof()
    Zorbelin_LookAtObjectInWorld("Well")
    local last = two_given.roof()
    return play.waitFor("the view to settle on the well", function()
        play.frames(5)
        local now = two_given.roof()
        local settled = display.changedPixels(last, now, 60) <= 20
        last = now
        return settled and now
    end, 60)
end

-- The choking fog, cast on open ground south-east of the well, and how much of a patch of the screen about that point
-- it clouds, in each hundred of its pixels; it lasts far longer than the ten seconds that it may hang, in game ticks.
two_given.FOG, two_given.GREEN = "SPWI201", {x = 760, y = 700}
two_given.CLOUDY = 25
two_given.FOG_LASTS = 10 * 15
local PATCH = 60 -- screen pixels to either side of the green's point

-- The screen's patch about the green, with the view on the well.
function two_given.green()
    Zorbelin_LookAtObjectInWorld("Well")
    play.frames(3)
    Zorbelin_HoverMouseOver(two_given.GREEN.x, two_given.GREEN.y)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return display.rows(x - PATCH, y - PATCH, 2 * PATCH, 2 * PATCH)
end

function two_given.cloudiness(before, after)
    return math.floor(display.changedPixels(before, after, 60) * 100 / (4 * PATCH * PATCH))
end

two_given.NERVE_BREAKS = 3 -- times that the host's line breaks the nerve of its character

two_given.LOCKED = "Locked." -- what a locked door answers one who tries it

-- The draughts that the host's character drinks: against weapons that are not magical, and against all persons; what
-- the log tells when the blade of the client's character cannot harm him; the frames within which a change on the
-- host reaches the client, and those of a few rounds of a fight.
two_given.SHADE, two_given.KEEPING = "POTSHAD", "POTKEEP"
two_given.NO_HARM = "Clio: The weapon does no harm."
two_given.TOLD = 120
two_given.ROUNDS = 1200

-- The pack's slot of that member that holds the thing, or nil; the inventory is opened and shut again to look.
function two_given.packSlotOf(slot, res)
    play.choose(slot)
    inventory.open()
    local place = member.packSlotOf(res)
    inventory.close()
    return place
end

-- Until the member's pack holds the thing, and the slot that holds it. The host's line runs there a moment after it is
-- typed, and the change comes back here after that.
function two_given.awaitInPack(slot, res, what)
    return play.waitFor(what, function() return two_given.packSlotOf(slot, res) end, 60)
end

return two_given
