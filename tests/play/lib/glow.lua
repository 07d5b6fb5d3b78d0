-- A green-gold light drawn about the fighter for as long as a draught from his pack lasts, as a player watches it:
-- none before he drinks, there without a break for fifteen of its twenty seconds, and gone once it is over.

local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local glow = {}

local FIGHTER = 0 -- the portrait slot
local GLOWING_FRAMES = 450 -- fifteen of the draught's twenty seconds
local GONE_FRAMES = 900 -- when it is over, with room to spare
local PROBE = 15 -- frames
local LIT = 100 -- of the light's pixels in the patch, at its dimmest
local UNLIT = 50 -- of the grass's pixels of that green

-- The pixels of the patch of the screen in the light's yellow-green, which is redder and less blue than the grass.
local function isLit(red, green, blue) return green > red + 20 and green > blue + 60 and red > 90 end
local function litPixels(patch) return display.count(patch, isLit) end

-- `patch` is the screen's patch about him, with the view centred on him; `light` names what is seen, and `name` the
-- pictures kept.
function glow.watch(draught, patch, light, name)
    quest.begin()
    Zorbelin_LookAtObjectInWorld("fighter")
    -- The pointer, where the window put it, is over him, and has the shape that it has over a creature.
    display.send("mousemove %d %d", 900, 120)
    play.frames(5)
    local before = litPixels(patch)
    play.check(before < UNLIT, "the ground about the fighter before the draught has " .. before .. " lit pixels")
    member.useFromPack(FIGHTER, draught)
    play.waitFor(light, function()
        play.frames(5)
        return litPixels(patch) > LIT
    end, 20)
    display.keep(name .. "_lit")
    for frames = PROBE, GLOWING_FRAMES, PROBE do
        play.frames(PROBE)
        local lit = litPixels(patch)
        play.check(lit > LIT, ("%s %d frames on has only %d lit pixels"):format(light, frames, lit))
    end
    play.frames(GONE_FRAMES - GLOWING_FRAMES)
    display.keep(name .. "_gone")
    local after = litPixels(patch)
    play.check(after < UNLIT, "the ground about the fighter once the draught is over has " .. after .. " lit pixels")
    play.quit()
end

-- ---- The light about any member, on either machine of a game of two

glow.LIT, glow.UNLIT = LIT, UNLIT
glow.PROBE = PROBE

-- About the member's body, with the view centred on the feet.
local ABOUT_THE_BODY = {x = 468, y = 310, width = 88, height = 90}

-- The pixels of the light about the member of that portrait, once the view is centred on it.
function glow.litAbout(portrait)
    Zorbelin_OnPortraitDblClick(portrait)
    play.frames(5)
    return litPixels(ABOUT_THE_BODY)
end

return glow
