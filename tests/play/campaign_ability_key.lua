-- A special ability of the campaign of engine mode 3 by its key. The campaign's interface scripts bind "t" to the
-- Sensory Touch; with the protagonist chosen, the key readies it as a click on it in the special toolbar would: the
-- pointer waits for a creature to touch, and the action bar shows the special abilities.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local play = require "play"

local TOUCH_KEY = "t"
local PICK_OBJECT = 2 -- the pointer's mode while it waits for a creature
local SPECIALS_BAR = 118

campaign_start.newGame("Toucher")
play.frames(20)
play.choose(0)
_G.lastShownContextMenu = nil
Zorbelin_PressKeyboardButton(TOUCH_KEY)
play.waitFor("the touch readied", function()
    play.frames(3)
    return game:GetState() == PICK_OBJECT
end, 20)
play.equal(_G.lastShownContextMenu, SPECIALS_BAR, "the bar that the key shows")
play.quit()
