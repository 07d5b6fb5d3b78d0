-- The glowworm draught, drunk from the fighter's pack by clicks. A ring of green-gold light kindles about his feet and
-- pulses there, without a break, for as long as the draught lasts; after twenty seconds it has gone out, and the
-- ground about him is as it was.
-- display

local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local GLOWING_FRAMES = 450 -- fifteen of the draught's twenty seconds
local GONE_FRAMES = 900 -- when it is over, with room to spare
local PROBE = 15 -- frames
-- About his feet, with the view centred on him.
local FEET = {x = 468, y = 360, width = 88, height = 40}
local LIT = 100 -- of the aura's pixels there, at its dimmest
local UNLIT = 50 -- of the grass's pixels of that green

-- The pixels about his feet of the aura's yellow-green, which is redder and less blue than the grass.
local function litPixels()
    local count = 0
    for _, row in ipairs(display.rows(FEET.x, FEET.y, FEET.width, FEET.height)) do
        for pixel = 1, #row, 4 do
            local b, g, r = row:byte(pixel, pixel + 2)
            if g > r + 20 and g > b + 60 and r > 90 then count = count + 1 end
        end
    end
    return count
end

quest.begin()
Zorbelin_LookAtObjectInWorld("fighter")
play.frames(5)
local before = litPixels()
play.check(before < UNLIT, "the ground about the fighter before the draught has " .. before .. " lit pixels")
member.useFromPack(FIGHTER, "POTGLOW")
play.waitFor("the aura to kindle", function()
    play.frames(5)
    return litPixels() > LIT
end, 20)
display.keep("glowworm_aura")
for frames = PROBE, GLOWING_FRAMES, PROBE do
    play.frames(PROBE)
    local lit = litPixels()
    play.check(lit > LIT, ("the aura %d frames on has only %d lit pixels"):format(frames, lit))
end
play.frames(GONE_FRAMES - GLOWING_FRAMES)
display.keep("glowworm_gone")
local after = litPixels()
play.check(after < UNLIT, "the ground about the fighter once the draught is over has " .. after .. " lit pixels")
play.quit()
