-- A quick spell by its key, in the village. The interface scripts bind "d" to the spell named Spark Darts; with the
-- mage chosen, the key readies her darts as a click on them in her spells' bar would: the pointer waits for a
-- creature to aim at, and the action bar shows the spells. With the fighter chosen, who has no such spell, the key
-- readies nothing.
-- display

local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE = 0, 1 -- the portrait slots
local DARTS_KEY = "d"
local NORMAL, PICK_OBJECT = 0, 2 -- the pointer's modes
local SPELLS_BAR = 116

quest.begin()
play.frames(20)
play.equal(_G.findKeyNameById(1), nil, "the name of the inventory's key")

play.choose(FIGHTER)
Zorbelin_PressKeyboardButton(DARTS_KEY)
play.frames(5)
play.equal(game:GetState(), NORMAL, "the pointer's mode after the fighter's key")

play.choose(MAGE)
_G.lastShownContextMenu = nil
Zorbelin_PressKeyboardButton(DARTS_KEY)
play.waitFor("the darts readied", function()
    play.frames(3)
    return game:GetState() == PICK_OBJECT
end, 20)
play.equal(_G.lastShownContextMenu, SPELLS_BAR, "the bar that the key shows")
play.quit()
