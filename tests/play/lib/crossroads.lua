-- The crossroads, as the tests of its figures reach it: continued from the first saved game, over the world map from
-- the village, and the party come up to the sign.

local play = require "play"
local worldMap = require "world_map"

local crossroads = {}

crossroads.BY_THE_SIGN = {x = 480, y = 412}

function crossroads.reach()
    worldMap.travelFromTheFirstSave(worldMap.CROSSROADS, "the crossroads")
    play.clickGround(crossroads.BY_THE_SIGN)
    play.frames(300)
end

return crossroads
