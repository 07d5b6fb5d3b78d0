-- The first quick weapon of the campaign of engine mode 3 by its key: with the protagonist chosen, "x" takes up the
-- weapon of his first quick slot and has the pointer wait for a foe to strike, and the action bar shows the items.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local play = require "play"

local WEAPON_KEY = "x"
local NORMAL, PICK_OBJECT = 0, 2 -- the pointer's modes
local ITEMS_BAR = 115

campaign_start.newGame("Striker")
play.frames(20)
play.choose(0)
play.equal(game:GetState(), NORMAL, "the pointer's mode before the key")
_G.lastShownContextMenu = nil
Zorbelin_PressKeyboardButton(WEAPON_KEY)
play.waitFor("the weapon taken up", function()
    play.frames(3)
    return game:GetState() == PICK_OBJECT
end, 20)
play.equal(_G.lastShownContextMenu, ITEMS_BAR, "the bar that the key shows")
play.quit()
