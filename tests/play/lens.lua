-- The lens of revealing, by clicks, in the village. The fighter drinks the draught of the shade, a magic that a dispel
-- may take off; the mage readies the lens in place of her wand of the snail and looks at him, and his figure pulses
-- red. The priest, on whom no such magic lies, does not.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE = 0, 1 -- the portrait slots
local LENS = "Lens of revealing"
local LENS_SLOT = "personal2" -- the mage's third quick slot
local PULSE = 90 -- frames: the pulse's, and more
local REDDER = 1.15 -- of the red of the figure before

local function charges() return member.charges(MAGE, LENS_SLOT, "the lens in the mage's quick slot") end

-- The most red of the figure over the pulse's time, against its red before the lens looks at it.
local function pulse(script)
    local before = member.redAndBlue(script)
    member.useAt(MAGE, LENS, function() play.clickOn(script, true) end, charges, 45)
    local most, frames = 0, 0
    while frames < PULSE do
        local red = member.redAndBlue(script)
        if red > before * REDDER and most <= before * REDDER then display.keep("lens_" .. script) end
        most = math.max(most, red)
        frames = frames + 5
    end
    return most / before
end

quest.begin()
member.useFromPack(FIGHTER, "POTSHAD")
member.readyFromPack(MAGE, LENS_SLOT, "LENSREV", "the lens of revealing", "SLOWAND", "the wand of the snail")
local fighter = pulse("fighter")
play.check(fighter > REDDER, ("the fighter's red rose only %.2f times"):format(fighter))
local priest = pulse("priest")
play.check(priest < REDDER, ("the priest's red rose %.2f times"):format(priest))
play.quit()
