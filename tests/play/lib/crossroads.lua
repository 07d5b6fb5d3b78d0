-- The crossroads, as the tests of its figures reach it: continued from the first saved game, over the world map from
-- the village, and the party come up to the sign.

local display = require "display"
local menus = require "menus"
local play = require "play"
local worldMap = require "world_map"

local crossroads = {}

crossroads.BY_THE_SIGN = {x = 480, y = 412}
local PATIENCE = 1800 -- frames: a walk across a place

local function inTheWorld() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end

function crossroads.reach()
    menus.waitForTop("START")
    menus.click("startContinue")
    menus.waitForTop("WORLD_ACTIONBAR")
    play.frames(30)
    display.focus()
    display.send("key equal")
    worldMap.leaveTheVillageWest()
    worldMap.click(worldMap.CROSSROADS)
    play.waitFor("the crossroads to be picked", function() return worldMapScreen:IsTravelButtonClickable() end, 60)
    display.click("worldMapTravel")
    play.waitFor("the crossroads", function() return inTheWorld() and timer:GetCurrentTime() end, PATIENCE)
    play.frames(30)
    play.clickGround(crossroads.BY_THE_SIGN)
    play.frames(300)
end

return crossroads
