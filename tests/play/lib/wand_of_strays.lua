-- The wand of strays from the conjurer's barrel, as the thief works it: readied in his third quick slot, and pointed at
-- the green south-east of the well, where the hare or the fox that it calls stands and the pointer finds it.

local barrel = require "barrel"
local member = require "member"
local play = require "play"

local wand = {}

wand.THIEF = 2 -- the portrait slot
wand.THE_GREEN = {x = 760, y = 700} -- open ground south-east of the well

local NAME, RES, WHAT = "Wand of strays", "STRYWND", "the wand of strays"
local QUICK_SLOT = "personal2"
local STRAYS = {Hare = true, Fox = true}
local REACH = 2 -- of the pointer's looks about the spot
local CALLING = 120 -- frames: his walk into the wand's reach of the spot, and the call

function wand.charges() return member.charges(wand.THIEF, QUICK_SLOT, "the wand in the thief's quick slot") end

-- The thief takes it from the barrel and readies it, where the basilisk's eyes were.
function wand.ready()
    barrel.fetch(wand.THIEF, RES, WHAT)
    member.readyFromPack(wand.THIEF, QUICK_SLOT, RES, WHAT, "BASILSK", "the basilisk's eyes")
end

-- He points it at the green, and a charge goes.
function wand.call()
    member.useAt(wand.THIEF, NAME, function() play.clickGround(wand.THE_GREEN) end, wand.charges, CALLING)
end

-- Where the pointer finds a beast about the spot, and which, or nil.
function wand.strayAbout(point)
    for dy = -24 * REACH, 24 * REACH, 12 do
        for dx = -32 * REACH, 32 * REACH, 16 do
            local at = {x = point.x + dx, y = point.y + dy}
            local name = play.whoIsAt(at)
            if STRAYS[name] then return at, name end
        end
    end
end

return wand
