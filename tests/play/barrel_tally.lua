-- The conjurer's barrel keeps a tally of its calming scrolls by its own script: it finds the three of them among
-- draughts and other magic, and no armour; once the thief has taken them it finds none, and once she has put them back
-- it finds the three again. Then the village's script has the barrel take the thief's weapons from his hands: his bow
-- and his dagger lie in it, and his arrows stay in his quiver.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local SCROLLS = "CALMSCR"
local TALLY = "wl3_barrel_calm"
local ALL_THREE, NONE_LEFT = 3, 4
local PATIENCE = 300 -- frames: more than a few rounds of the barrel's script
local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script
local TAKE_WEAPONS = 3 -- of the kinds of what a container takes from a creature

local function tallied(value)
    play.waitFor(("the barrel's tally of %d"):format(value),
        function() return Zorbelin_GetScriptVarInt(TALLY) == value end, PATIENCE)
end

quest.begin()
tallied(ALL_THREE)
barrel.open(THIEF)
barrel.take(SCROLLS, "the calming scrolls")
barrel.close()
tallied(NONE_LEFT)
barrel.open(THIEF)
barrel.leave(SCROLLS, "the calming scrolls")
barrel.close()
tallied(ALL_THREE)

C:Eval(('ActionOverride("Barrel", TakeCreatureItems("thief", %d))'):format(TAKE_WEAPONS), AREA_SCRIPT)
play.frames(10)
barrel.open(THIEF)
play.waitFor("the thief's bow in the barrel", function() return barrel.holds("BOW") end, 60)
play.check(barrel.holds("DAGGER"), "the thief's dagger is not in the barrel")
play.check(not barrel.holds("ARROW"), "the thief's arrows went into the barrel")
barrel.close()
play.quit()
