-- For the play test of a host's script lines that change what the client's character carries: a look into a member's
-- pack, by its inventory, for the slot that holds a thing.

local inventory = require "inventory"
local member = require "member"
local play = require "play"

local two_given = {}

-- The draughts that the host's lines give, swap and change in the client's pack.
two_given.GIVEN, two_given.SWAPPED, two_given.CHANGED = "POTWOAD", "POTRAT", "POTDRED"

-- Where the host's line moves the client's character, from where she stands: across the green, in world pixels.
two_given.STEP = {x = -160, y = 24}

-- A fade to black and back, in game ticks; the screen is dark below a fifth of its light, and light again above four
-- fifths.
two_given.FADE_TICKS = 20
two_given.DARK, two_given.LIGHT = 0.2, 0.8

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
