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

-- The old wall's secret door, found from the bend of the east road: what the log says of it, a world point in the
-- middle of the shut door, and how many screen pixels about it hold the whole slab with its outline; the fewest
-- pixels of the outline that show it lit, and the frames that it shows (four rounds). The road west of the bend,
-- where one sees the door, and a point back east of it.
crossroads.DOOR_SEEN = "a slab of the old wall stands out from the rest"
crossroads.OLD_DOOR = {x = 770, y = 62}
local DOOR_HALF = {width = 40, height = 34}
crossroads.OUTLINED = 30
crossroads.OUTLINE_LIT = 400
crossroads.PAST_THE_BEND = {x = 790, y = 400}
crossroads.BACK_EAST = {x = 920, y = 392}

-- The door's place on the screen, with the view as it stands; the pointer is left over `away`, a world point.
function crossroads.oldDoorOnScreen(away)
    Zorbelin_HoverMouseOver(crossroads.OLD_DOOR.x, crossroads.OLD_DOOR.y)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    Zorbelin_HoverMouseOver(away.x, away.y)
    play.frames(2)
    return {x = x, y = y}
end

-- How many pixels about the door at that place of the screen are of the outline's magenta.
function crossroads.oldDoorOutline(at)
    local door = {x = at.x - DOOR_HALF.width, y = at.y - DOOR_HALF.height, width = 2 * DOOR_HALF.width,
        height = 2 * DOOR_HALF.height}
    return display.count(door, function(red, green, blue) return red > 200 and blue > 200 and green < 80 end)
end

-- A strike may have been chosen just as the one struck fell, and left the pointer set to strike at one who no longer
-- stands: a click on the ground does nothing then. The player drops it by a right click on the ground, at the world
-- point `at`, with the pointer itself, which looking and the action bar leave elsewhere; with the pointer as it was,
-- that right click sends the party there.
function crossroads.dropTheStrike(at)
    Zorbelin_HoverMouseOver(at.x, at.y)
    play.frames(2)
    display.send("mousemove %d %d", Zorbelin_GetMousePosition())
    display.send("click 3")
    play.frames(30)
end

-- The party, chosen whole, sets upon the one of that script name by the action bar's attack. Should the bar not show
-- the attack, the player right-clicks on the ground where the party stands about, `at` (a point of the view's
-- ground below its middle, without it), to put the pointer back, chooses the party again and looks once more.
function crossroads.attack(name, at)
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
        if at then
            crossroads.dropTheStrike(at)
        else
            display.send("mousemove 500 600")
            display.send("click 3")
            play.frames(30)
        end
    end
    error("the action bar never showed the party's attack")
end

return crossroads
