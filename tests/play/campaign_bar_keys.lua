-- The function keys on the campaign's action bar: while a toolbar of its own lies over the weapons, F1 and its
-- fellows press the bar's buttons by their place, as clicks on them would. The special abilities' button brings the
-- protagonist's abilities, and F1 readies the first of them, the Sensory Touch: the pointer waits for a creature.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NORMAL, PICK_OBJECT = 0, 2 -- the pointer's modes: ordinary, and waiting for a creature
local SPECIALS_BAR = 118

campaign_start.newGame("Presser")
play.frames(20)
display.focus()
play.choose(0)
_G.lastShownContextMenu = nil
menus.click("actionBarSpecials")
play.waitFor("the context bar", function() return Zorbelin_IsMenuOnStack("WORLD_CONTEXT_BAR") end, 60)
play.equal(_G.lastShownContextMenu, SPECIALS_BAR, "the bar that the button shows")
play.equal(game:GetState(), NORMAL, "the pointer's mode before the key")

display.send("key F1")
play.waitFor("the touch readied by F1", function() return game:GetState() == PICK_OBJECT end, 60)
play.quit()
