-- The crossroads, as the tests of its figures reach it: continued from the first saved game, over the world map from
-- the village, and the party come up to the sign.

local display = require "display"
local menus = require "menus"
local play = require "play"
local worldMap = require "world_map"

local crossroads = {}

crossroads.BY_THE_SIGN = {x = 480, y = 412}

function crossroads.reach()
    worldMap.travelFromTheFirstSave(worldMap.CROSSROADS, "the crossroads")
    play.clickGround(crossroads.BY_THE_SIGN)
    play.frames(300)
end

-- The party, chosen whole, sets upon the one of that script name by the action bar's attack. Should the bar not show
-- the attack, the player right-clicks to put the pointer back, chooses the party again and looks once more.
function crossroads.attack(name)
    for _ = 1, 3 do
        game:SelectAll()
        play.frames(2)
        local shown, button = pcall(play.actionBarButton, "Attack")
        if shown then
            menus.click(button)
            play.frames(3)
            play.clickOn(name, true)
            return
        end
        display.send("click 3")
        play.frames(30)
    end
    error("the action bar never showed the party's attack")
end

return crossroads
