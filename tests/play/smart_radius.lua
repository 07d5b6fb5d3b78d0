-- With the game option "Smart Radius", a click on the ground looks for something to take within that many pixels of
-- it before it is taken for a walk; on open ground it finds nothing, and the fighter walks to where the player
-- clicked.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Smart Radius" 40

local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann" -- the portrait slot
local OPEN_GROUND = {x = 700, y = 640} -- east of the road to the south, clear of anyone's reach
local PATIENCE = 900 -- frames

quest.begin()
play.choose(FIGHTER)
play.clickGround(OPEN_GROUND)
play.waitFor("the fighter on the open ground", function() return play.standsNear(FIGHTER_NAME, OPEN_GROUND) end,
    PATIENCE / 150)
play.quit()
